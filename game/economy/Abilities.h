#pragma once
// The player's upgradable abilities as one table: each row names where the
// level is stored, the per-planet cap, the formulas of its price and of its
// value with their rounding, and the name analytics know it by. The level
// state, the upgrade station and the save all walk this table, so a new
// ability (a worker, the auto-miner) is one more row.
#include <array>
#include <string_view>
#include <vector>

#include "game/core/GameTuning.h"
#include "game/core/PrefKeys.h"
#include "game/economy/CoefSet.h"
#include "game/economy/GameCoef.h"
#include "game/economy/LevelLimits.h"

namespace siphon {

/// In the upgrade station's row order; also the value of each row's video button.
enum class Ability { Vacuum = 0, Stack = 1, Speed = 2 };

inline constexpr int kAbilityCount = 3;

struct AbilityRow {
    Ability ability;
    std::string_view what;                ///< in log lines: "vacuum"
    std::string_view analyticsName;       ///< the upgrade's name in "UpgradePurchased"
    prefs::IntKey key;                    ///< where the level is stored
    std::vector<int> LevelLimits::*caps;  ///< the per-planet cap
    std::string_view capsName;            ///< the caps' name in the asset
    CoefSet GameCoef::*priceFormula;      ///< price of the next level
    FormulaRounding GameTuning::*priceRounding;
    CoefSet GameCoef::*valueFormula;  ///< what the level gives
    FormulaRounding GameTuning::*valueRounding;
};

/// The three rows, in Ability order.
const std::array<AbilityRow, kAbilityCount>& PlayerAbilities();
const AbilityRow& AbilityOf(Ability ability);

/// The price of the level after `level`.
int AbilityPrice(const AbilityRow& row, const GameCoef& coef, const GameTuning& tuning, int level);
/// What the ability gives at `level` (vacuum power, stack capacity, walking push).
int AbilityValue(const AbilityRow& row, const GameCoef& coef, const GameTuning& tuning, int level);

}  // namespace siphon
