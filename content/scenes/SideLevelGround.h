#pragma once
// The ground of a side level: a flat floor of coloured squares whose top is
// y = 0 (tagged "Ground", so the player walks and pieces land on it) inside
// a low wall that keeps the player on it.
#include "engine/core/Math.h"

namespace siphon {

class GameObject;

struct SideLevelGroundSpec {
    Vec2 half{10.0f, 14.0f};  ///< m: half the floor's width (x) and depth (z)
    float tile = 2.0f;        ///< m: the squares' side
    unsigned tileA = 0x808080, tileB = 0xa0a0a0, wall = 0x606060;  ///< 0xRRGGBB
};

/// Builds it as a root object "SideLevelGround" of the active scene.
GameObject* BuildSideLevelGround(const SideLevelGroundSpec& ground);

}  // namespace siphon
