#pragma once
// The formula records of the game (content/assets/gamecoef.json). Each
// record's arguments are fixed by its callers: costs of player upgrades use
// round 100 and factor 1, vacuum power round 1, everything else round 10.
#include <string>
#include <string_view>

#include "game/economy/CoefSet.h"

namespace siphon {

struct GameCoef {
    CoefSet P_VaccumCostCoef;
    CoefSet P_VaccumPowerCoef;
    CoefSet P_StackerCostCoef;
    CoefSet P_StackerCountCoef;
    CoefSet P_SpeedCostCoef;
    CoefSet P_SpeedValueCoef;
    CoefSet W1StackerCostCoef;
    CoefSet W1StackerCountCoef;
    CoefSet W2StackerCostCoef;
    CoefSet W2StackerCountCoef;
    CoefSet AM_StorageCostCoef;
    CoefSet AM_StorageValueCoef;
    CoefSet AM_GemProdCostCoef;
    CoefSet AM_GemProdSpeedCoef;

    /// Flat values that keep a level playable (and nothing free) when the
    /// asset cannot be used: costs far away, power 1, stack 10, speed 2000.
    static GameCoef Fallback();
};

/// Reads the records by name. A record that is missing or unusable keeps its
/// Fallback() value, with a log line; a text that does not parse gives
/// Fallback() entirely, with a log line naming `source`.
GameCoef ParseGameCoef(std::string_view text, const std::string& source);

}  // namespace siphon
