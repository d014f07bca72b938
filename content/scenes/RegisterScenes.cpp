/*
 * Ties each build index to a lambda that builds its scene when the manager runs it. With kMaxLevel
 * at 10 the indices run without gaps: 0 start, 1 to 10 planets, 11 museum, 12 drop level, 13 and
 * 14 bonus levels, 15 to 17 dungeons.
 */
#include "content/GameSetup.h"
#include "content/scenes/DropLevelScene.h"
#include "content/scenes/DungeonScene.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/TunedAssets.h"
#include "engine/core/SceneManager.h"

namespace siphon {

void RegisterGameScenes(const GameSetup& setup, DeviceClock clock) {
    // Captured by value, because the stored lambda can outlive this call and both of its
    // parameters.
    SceneManager::Register(0, "Start", [setup, clock](Scene&) { BuildStartScene(setup, clock); });
    for (int planet = 1; planet <= kMaxLevel; ++planet)
        SceneManager::Register(
            planet, "Planet " + std::to_string(planet),
            [planet, dev = setup.dev](Scene&) { BuildPlanetScene(planet, dev); });
    SceneManager::Register(kMaxLevel + 1, "Museum", [](Scene&) { BuildMuseumScene(); });
    SceneManager::Register(kMaxLevel + 2, "Drop level", [](Scene&) { BuildDropLevelScene(); });
    for (int bonus = 1; bonus <= 2; ++bonus)
        SceneManager::Register(kMaxLevel + 2 + bonus, "Bonus Level " + std::to_string(bonus),
                               [bonus](Scene&) { BuildBonusLevelScene(bonus); });
    for (int d = 1; d <= 3; ++d)
        SceneManager::Register(kMaxLevel + 4 + d, "Dungeon " + std::to_string(d),
                               [d](Scene&) { BuildDungeonScene(d); });
}

void RegisterScenes(const GameSetup& setup) {
    // An empty setup clock falls back to DeviceNow.
    RegisterGameScenes(setup, setup.clock ? setup.clock : DeviceClock(DeviceNow));
}

}  // namespace siphon
