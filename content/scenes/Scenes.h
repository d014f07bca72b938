#pragma once
// The scene builders by build index (what a scene editor would hold): the
// start scene with the application core, and the planets. Tests build the
// same scenes, with their own clock.
#include "content/GameSetup.h"
#include "game/core/DayClock.h"

namespace siphon {

/// Registers the start scene (with `clock` as the device's calendar), the
/// planet scenes 1..kMaxLevel, the museum and the side levels. A build index
/// with no scene is refused with a log line.
void RegisterGameScenes(const GameSetup& setup, DeviceClock clock);

/// The start scene: the publisher kit, the application core with its loading
/// cover, the idle-countdown parent and the music.
void BuildStartScene(const GameSetup& setup, const DeviceClock& clock);
/// Planet `planet`: the level state, its canvas, the sounds, the gem pool and
/// the parent of the loose ore, and the debug panel (its button shown with `dev`).
void BuildPlanetScene(int planet, bool dev = false);
/// Bonus level 1 or 2 (build indices kMaxLevel + 3 and + 4): banks to dig
/// open, loose bills and the exit pad back to the current planet.
void BuildBonusLevelScene(int bonus2ID);
/// The museum (build index kMaxLevel + 1), loaded over the running planet: the fossil
/// carousel, its own camera and canvas, the assemble and back controls.
void BuildMuseumScene();

}  // namespace siphon
