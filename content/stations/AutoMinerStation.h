#pragma once
// The auto-miner of a planet scene: the unlock pad with its label on the
// canvas, the machine (hidden until the pad is paid) with its pile and the
// pickup zone around it, and its upgrade post with a popup of two rows.
#include "engine/core/Math.h"

namespace siphon {

class AMUpgrader;
class AutoMiner;
class ChunkManager;
class GameCanvas;
class Spawner;
class Stacker;

struct AutoMinerParts {
    Spawner* pad = nullptr;
    AutoMiner* miner = nullptr;
    AMUpgrader* station = nullptr;
};

/// Builds it at `at` (on the floor) in the active scene and links the level
/// state's `spawner` and `aMUpgrader`; the pile hands pieces to `playerStack`.
AutoMinerParts BuildAutoMiner(ChunkManager& level, GameCanvas* canvas, Stacker* playerStack,
                              Vec3 at);

}  // namespace siphon
