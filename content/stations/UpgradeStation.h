#pragma once
// The upgrade station of a planet scene: a low-poly pad with a pillar and an
// arrow, the trigger volume where the player stands, and its popup of three
// rows on the level's canvas. The level's upgrade effect rides on the player.
#include "engine/core/Math.h"

namespace siphon {

class ChunkManager;
class GameCanvas;
class UpgradePoint;

/// Builds the station standing at `position` (on the floor) in the active
/// scene. The popup goes onto `canvas` (none: the station works without one).
UpgradePoint* BuildUpgradeStation(ChunkManager& level, GameCanvas* canvas, Vec3 position);

}  // namespace siphon
