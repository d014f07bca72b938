#pragma once
// The rocket pad of a planet scene: the launch pad with its rocket, the
// trigger volume that opens the map screen, the map screen itself on the
// level's canvas (the planet list, the planet strip and the three side-level
// offers), and the base area around the landing site.
#include "engine/core/Math.h"

namespace siphon {

class ChunkManager;
class GameCanvas;
class PlayerCamera;
class Rocket;
class RocketLaunch;
class ShipArea;

struct RocketPadParts {
    Rocket* rocket = nullptr;
    RocketLaunch* launch = nullptr;
    ShipArea* baseArea = nullptr;
};

/// Builds the pad at `at` (on the floor) and the base area around `base`, and
/// links the level state's `pad`. Without a canvas the pad has no map screen
/// (logged); without a camera the launch leaves the camera where it is.
RocketPadParts BuildRocketPad(ChunkManager& level, GameCanvas* canvas, PlayerCamera* camera,
                              Vec3 at, Vec3 base, int planets);

/// The map screen on `canvas`, hidden, with one entry per planet; fills the
/// rocket's screen, list and offer fields and binds their buttons.
void BuildPlanetMap(Rocket& rocket, GameCanvas& canvas, int planets);

}  // namespace siphon
