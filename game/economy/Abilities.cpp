#include "game/economy/Abilities.h"

namespace siphon {

const std::array<AbilityRow, kAbilityCount>& PlayerAbilities() {
    static const std::array<AbilityRow, kAbilityCount> rows = {{
        {Ability::Vacuum, "vacuum", "VacuumPower", prefs::kSuckerLevel, &LevelLimits::pVaccumLimits,
         "pVaccumLimits", &GameCoef::P_VaccumCostCoef, &GameTuning::vacuumPrice,
         &GameCoef::P_VaccumPowerCoef, &GameTuning::vacuumPower},
        {Ability::Stack, "stack", "Stacker", prefs::kStackerLevel, &LevelLimits::pStackLimits,
         "pStackLimits", &GameCoef::P_StackerCostCoef, &GameTuning::stackPrice,
         &GameCoef::P_StackerCountCoef, &GameTuning::stackSize},
        {Ability::Speed, "speed", "Speed", prefs::kSpeedLevel, &LevelLimits::pSpeedLimits,
         "pSpeedLimits", &GameCoef::P_SpeedCostCoef, &GameTuning::speedPrice,
         &GameCoef::P_SpeedValueCoef, &GameTuning::walkPush},
    }};
    return rows;
}

const AbilityRow& AbilityOf(Ability ability) {
    return PlayerAbilities()[static_cast<std::size_t>(ability)];
}

int AbilityPrice(const AbilityRow& row, const GameCoef& coef, const GameTuning& tuning, int level) {
    const FormulaRounding& r = tuning.*row.priceRounding;
    return (coef.*row.priceFormula).GetGeneratedValue(level, r.round, r.factor);
}

int AbilityValue(const AbilityRow& row, const GameCoef& coef, const GameTuning& tuning, int level) {
    const FormulaRounding& r = tuning.*row.valueRounding;
    return (coef.*row.valueFormula).GetGeneratedValue(level, r.round, r.factor);
}

}  // namespace siphon
