/*
 * Holds the upgradable abilities as rows of pointers to members, so one pair of functions can
 * price and value any of them. A caller picks a row by ability or walks the table, then passes it
 * on with the coefficient set, the tuning and a level. The row says which formula and rounding to
 * read from those objects; nothing about the current level is kept here.
 */
#include "game/economy/Abilities.h"

namespace siphon {

// The rows are built on the first call and live until the program ends, so references and spans
// into them stay valid. Their order must match the enum, because AbilityOf uses the enum value as
// an index.
const std::array<AbilityRow, kAllAbilityCount>& AllAbilities() {
    static const std::array<AbilityRow, kAllAbilityCount> rows = {{
        {Ability::Vacuum, "vacuum", "VacuumPower", prefs::kSuckerLevel, &LevelLimits::pVaccumLimits,
         "pVaccumLimits", &GameCoef::P_VaccumCostCoef, &GameTuning::vacuumPrice,
         &GameCoef::P_VaccumPowerCoef, &GameTuning::vacuumPower},
        {Ability::Stack, "stack", "Stacker", prefs::kStackerLevel, &LevelLimits::pStackLimits,
         "pStackLimits", &GameCoef::P_StackerCostCoef, &GameTuning::stackPrice,
         &GameCoef::P_StackerCountCoef, &GameTuning::stackSize},
        {Ability::Speed, "speed", "Speed", prefs::kSpeedLevel, &LevelLimits::pSpeedLimits,
         "pSpeedLimits", &GameCoef::P_SpeedCostCoef, &GameTuning::speedPrice,
         &GameCoef::P_SpeedValueCoef, &GameTuning::walkPush},
        {Ability::Worker1, "first worker", "Stacker", prefs::kW1Level, &LevelLimits::W1Limits,
         "W1Limits", &GameCoef::W1StackerCostCoef, &GameTuning::workerPrice,
         &GameCoef::W1StackerCountCoef, &GameTuning::workerStack},
        {Ability::Worker2, "second worker", "Stacker", prefs::kW2Level, &LevelLimits::W2Limits,
         "W2Limits", &GameCoef::W2StackerCostCoef, &GameTuning::workerPrice,
         &GameCoef::W2StackerCountCoef, &GameTuning::workerStack},
        // A level of the auto-miner is priced at the level after it.
        {Ability::MinerStorage, "auto-miner storage", "Storage", prefs::kAMStackerLevel,
         &LevelLimits::amStackLimits, "amStackLimits", &GameCoef::AM_StorageCostCoef,
         &GameTuning::minerPrice, &GameCoef::AM_StorageValueCoef, &GameTuning::minerStorage, 1},
        // Its value is the raw production interval (AbilityRawValue).
        {Ability::MinerSpeed, "auto-miner production", "GemProduction", prefs::kAMSpeedLevel,
         &LevelLimits::amSpeedLimits, "amSpeedLimits", &GameCoef::AM_GemProdCostCoef,
         &GameTuning::minerPrice, &GameCoef::AM_GemProdSpeedCoef, &GameTuning::minerStorage, 1},
    }};
    return rows;
}

// Views the head of the same table without copying, so the player's three rows must stay first.
std::span<const AbilityRow, kAbilityCount> PlayerAbilities() {
    return std::span<const AbilityRow, kAbilityCount>(AllAbilities().data(), kAbilityCount);
}

const AbilityRow& AbilityOf(Ability ability) {
    return AllAbilities()[static_cast<std::size_t>(ability)];
}

// With priceAt 1, level 4 is priced by the formula at 5; with priceAt 0, at 4. AbilityValue
// applies no such shift.
int AbilityPrice(const AbilityRow& row, const GameCoef& coef, const GameTuning& tuning, int level) {
    const FormulaRounding& r = tuning.*row.priceRounding;
    return (coef.*row.priceFormula).GetGeneratedValue(level + row.priceAt, r.round, r.factor);
}

int AbilityValue(const AbilityRow& row, const GameCoef& coef, const GameTuning& tuning, int level) {
    const FormulaRounding& r = tuning.*row.valueRounding;
    return (coef.*row.valueFormula).GetGeneratedValue(level, r.round, r.factor);
}

float AbilityRawValue(const AbilityRow& row, const GameCoef& coef, int level) {
    return (coef.*row.valueFormula).GetGeneratedValueFLoat(level);
}

}  // namespace siphon
