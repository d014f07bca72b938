#include "content/GameSetup.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/TunedAssets.h"
#include "engine/core/SceneManager.h"

namespace siphon {

void RegisterGameScenes(const GameSetup& setup, DeviceClock clock) {
    SceneManager::Register(0, "Start", [setup, clock](Scene&) { BuildStartScene(setup, clock); });
    for (int planet = 1; planet <= kMaxLevel; ++planet)
        SceneManager::Register(
            planet, "Planet " + std::to_string(planet),
            [planet, dev = setup.dev](Scene&) { BuildPlanetScene(planet, dev); });
    for (int bonus = 1; bonus <= 2; ++bonus)
        SceneManager::Register(kMaxLevel + 2 + bonus, "Bonus Level " + std::to_string(bonus),
                               [bonus](Scene&) { BuildBonusLevelScene(bonus); });
    // The museum, the drop level and the dungeons (kMaxLevel + 1, + 2, + 5 .. + 7)
    // join the list as they are built.
}

void RegisterScenes(const GameSetup& setup) {
    RegisterGameScenes(setup, DeviceNow);
}

}  // namespace siphon
