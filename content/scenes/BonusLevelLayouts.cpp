#include "content/scenes/BonusLevelLayouts.h"

#include "engine/core/Log.h"

namespace siphon {
namespace {

// A square plaza of violet and gold under a dusk sky: four banks around the
// middle, bills in a cross between them, the exit at the far side.
BonusLayout VaultPlaza() {
    BonusLayout l;
    l.title = "Bonus level: Vault Plaza";
    l.floorHalf = {11.0f, 14.0f};
    l.tileA = 0x4b2d7f;
    l.tileB = 0x6a47a8;
    l.wall = 0xd4a017;
    l.skyTop = 0x2a1850;
    l.skyBottom = 0xf0a868;
    l.start = Vec3(0.0f, 0.0f, -11.0f);
    l.exit = Vec3(0.0f, 0.0f, 11.5f);
    l.banks = {Vec3(-6.0f, 0.0f, -3.0f), Vec3(6.0f, 0.0f, -3.0f), Vec3(-6.0f, 0.0f, 6.0f),
               Vec3(6.0f, 0.0f, 6.0f)};
    l.bills = {{Vec3(0.0f, 0.0f, -8.0f), Vec3(0.0f, 0.0f, 8.0f), 9},
               {Vec3(-8.5f, 0.0f, 1.5f), Vec3(8.5f, 0.0f, 1.5f), 9}};
    return l;
}

// A long canyon of teal and sand under a sunset: five banks zig-zag up it,
// bills along both walls, the exit at the canyon's end.
BonusLayout GoldCanyon() {
    BonusLayout l;
    l.title = "Bonus level: Gold Canyon";
    l.floorHalf = {7.0f, 19.0f};
    l.tile = 1.6f;
    l.tileA = 0x1f7a6c;
    l.tileB = 0xcfb26a;
    l.wall = 0x8c4a2f;
    l.skyTop = 0xe0603a;
    l.skyBottom = 0xffd89a;
    l.start = Vec3(0.0f, 0.0f, -16.0f);
    l.exit = Vec3(0.0f, 0.0f, 16.5f);
    l.banks = {Vec3(-3.5f, 0.0f, -9.0f), Vec3(3.5f, 0.0f, -3.0f), Vec3(-3.5f, 0.0f, 3.0f),
               Vec3(3.5f, 0.0f, 9.0f), Vec3(0.0f, 0.0f, 13.0f)};
    l.bills = {{Vec3(-5.5f, 0.0f, -14.0f), Vec3(-5.5f, 0.0f, 12.0f), 10},
               {Vec3(5.5f, 0.0f, -14.0f), Vec3(5.5f, 0.0f, 12.0f), 10},
               {Vec3(0.0f, 0.0f, -12.0f), Vec3(0.0f, 0.0f, 8.0f), 6}};
    l.bankCash = 16;
    return l;
}

}  // namespace

const BonusLayout& BonusLayoutFor(int bonus2ID) {
    static const BonusLayout layouts[] = {VaultPlaza(), GoldCanyon()};
    if (bonus2ID != 1 && bonus2ID != 2) {
        Log::Warn("There is no bonus level {}; bonus level 1 is built", bonus2ID);
        return layouts[0];
    }
    return layouts[bonus2ID - 1];
}

}  // namespace siphon
