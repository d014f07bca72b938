#pragma once
// The two bonus levels as a scene editor would hold them: each its own ground,
// colours and sky, where the player starts, where the banks and the rows of
// loose bills lie, and where the exit pad stands. Distances in metres on a
// flat floor whose top is y = 0.
#include <vector>

#include "engine/core/Math.h"

namespace siphon {

struct BillRow {
    Vec3 from{0.0f};
    Vec3 to{0.0f};
    int count = 1;  ///< bills spread evenly from `from` to `to`
};

struct BonusLayout {
    const char* title = "Bonus level";
    Vec2 floorHalf{10.0f, 14.0f};  ///< m: half the floor's width (x) and depth (z)
    float tile = 1.5f;             ///< m: the floor's squares
    unsigned tileA = 0x000000, tileB = 0x000000, wall = 0x000000;  ///< 0xRRGGBB
    unsigned skyTop = 0x000000, skyBottom = 0x000000;
    Vec3 start{0.0f};
    Vec3 exit{0.0f};
    std::vector<Vec3> banks;
    std::vector<BillRow> bills;
    int bankCash = 20;         ///< bills each bank bursts into, one cash each
    float bankDigTime = 1.2f;  ///< s of vacuum contact per part of a bank
    int billValue = 2;         ///< cash of one loose bill
};

/// Bonus level 1 or 2; any other number is logged and gets level 1.
const BonusLayout& BonusLayoutFor(int bonus2ID);

}  // namespace siphon
