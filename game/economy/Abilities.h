#pragma once
// The game's upgradable abilities as one table: each row names where the
// level is stored, the per-planet cap, the formulas of its price and of its
// value with their rounding, and the name analytics know it by. The level
// state, the stations and the save walk this table: the player's three rows
// first, then the two workers and the auto-miner's storage and production.
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "game/core/GameTuning.h"
#include "game/core/PrefKeys.h"
#include "game/economy/CoefSet.h"
#include "game/economy/GameCoef.h"
#include "game/economy/LevelLimits.h"

namespace siphon {

/// In the table's order; the player's three are also the upgrade station's
/// rows and the values of their video buttons.
enum class Ability {
    Vacuum = 0,
    Stack = 1,
    Speed = 2,
    Worker1 = 3,
    Worker2 = 4,
    MinerStorage = 5,
    MinerSpeed = 6,
};

/// The player's own abilities, at the head of the table.
inline constexpr int kAbilityCount = 3;
inline constexpr int kAllAbilityCount = 7;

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
    int priceAt = 0;  ///< the price at level L is the price formula at L + priceAt
};

/// Every row, in Ability order.
const std::array<AbilityRow, kAllAbilityCount>& AllAbilities();
/// The player's three rows.
std::span<const AbilityRow, kAbilityCount> PlayerAbilities();
const AbilityRow& AbilityOf(Ability ability);

/// The price of the level after `level`.
int AbilityPrice(const AbilityRow& row, const GameCoef& coef, const GameTuning& tuning, int level);
/// What the ability gives at `level` (vacuum power, stack capacity, walking push).
int AbilityValue(const AbilityRow& row, const GameCoef& coef, const GameTuning& tuning, int level);
/// The value formula's raw polynomial at `level`, unrounded (the auto-miner's interval).
float AbilityRawValue(const AbilityRow& row, const GameCoef& coef, int level);

}  // namespace siphon
