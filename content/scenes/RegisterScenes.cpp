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
    SceneManager::Register(kMaxLevel + 1, "Museum", [](Scene&) { BuildMuseumScene(); });
    // The drop level, the bonus levels and the dungeons (kMaxLevel + 2 ..
    // kMaxLevel + 7) join the list as they are built.
}

void RegisterScenes(const GameSetup& setup) {
    RegisterGameScenes(setup, setup.clock ? setup.clock : DeviceClock(DeviceNow));
}

}  // namespace siphon
