#pragma once
// The formula tester: every cost curve of the game written out level by
// level, into labels of a scene (FormulaTester) or as a table for the
// tuning work (FormulaReport, behind `siphon --formula-report`).
#include <span>
#include <string>

#include "engine/core/Behaviour.h"
#include "game/economy/GameCoef.h"

namespace siphon {

/// One record as its callers read it: the rounding and factor they pass, or
/// the raw polynomial for the gem production speed.
struct FormulaColumn {
    const char* name;
    CoefSet GameCoef::*record;
    int round;
    int factor;
    bool raw;  ///< the float polynomial with two decimals, not a rounded value
};

/// The fourteen records in declaration order, the raw one last.
std::span<const FormulaColumn> FormulaColumns();

/// The record's value at level `x` as the tester writes it ("1200", "0.85").
std::string FormulaValueText(const GameCoef& coef, const FormulaColumn& column, int x);

/// Levels 1..levels, one row each, one right-aligned column per record under
/// a header of the record names.
std::string FormulaReport(const GameCoef& coef, int levels);

class FormulaTester : public Behaviour {
  public:
    GameCoef gameCoef;
    int MaxIndex = 31;  ///< one past the last level written

    /// Child k of this node gets record k's values for 1..MaxIndex-1, one
    /// per line; a child without a label is skipped.
    void Start() override;
};

}  // namespace siphon
