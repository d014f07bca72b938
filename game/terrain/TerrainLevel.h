#pragma once
// What the soil and the objects buried in it need of the level they lie in,
// as one small interface. The level state implements it and hands itself to
// every chunk when it makes the terrain; the scene builder hands it to the
// buried objects. Without it (authoring, small tests) the vacuum digs at
// power 1 and nothing is counted or shown.
#include <optional>

#include "engine/core/Math.h"

namespace siphon {

class DigChunk;
class GameObject;

class ITerrainLevel {
  public:
    virtual ~ITerrainLevel() = default;
    /// The vacuum's digging power now, boosts included.
    virtual float VacuumPower() const = 0;
    /// A chunk adds its ore to the level's totals on its first frame.
    virtual void AddChunkOre(int cast, int ores, int digOres) = 0;
    /// The player's body is in a chunk's volume; `entered` on the step it came in.
    virtual void PlayerInChunk(DigChunk& chunk, bool entered) = 0;
    virtual void PlayerLeftChunk(DigChunk& chunk) = 0;
    /// A buried object broke a part: one piece of ore kind `kind` is freed at `at`.
    virtual void FreeBuriedOre(int kind, Vec3 at) = 0;
    /// The player's vacuum plays its buried-object burst `index`.
    virtual void PlayStoneCollect(int index) = 0;
    /// Where the cash counter sits on screen, in pixels, when the level shows one.
    virtual std::optional<Vec2> CashCounterPixel() const = 0;
    /// A fossil part was dug up: `fossil` is its model, handed to the level.
    virtual void FossilFound(GameObject* fossil) = 0;
};

}  // namespace siphon
