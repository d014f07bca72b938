#pragma once
// What the game binary tells the content layer at start-up.
#include <string>

#include "game/core/DayClock.h"

namespace siphon {

struct GameSetup {
    bool headless = false;
    std::string adsMode = "none";  ///< publisher kit mode: none, house or scripted
    bool dev = false;              ///< the planets show their debug panel's button
    DeviceClock clock;             ///< the calendar the day check reads; empty: the device's
};

/// Registers every scene of the game by build index.
void RegisterScenes(const GameSetup& setup);

}  // namespace siphon
