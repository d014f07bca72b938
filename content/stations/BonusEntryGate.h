#pragma once
// The side-level gate of a planet: a glowing arch the player walks through,
// with its offer popup (the due side level's looping preview, a video button
// and a close button) on the level's canvas.
#include "engine/core/Math.h"

namespace siphon {

class BonusEntry;
class ChunkManager;
class GameCanvas;

/// Builds the gate at `at` and sets the level's `bonusEntry`. Without a
/// canvas there is no popup and nobody can take the offer (logged).
BonusEntry* BuildBonusEntry(ChunkManager& level, GameCanvas* canvas, Vec3 at);

}  // namespace siphon
