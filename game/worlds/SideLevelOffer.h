#pragma once
// Which side level the rocket offers on the way to the next planet. The
// offers run in a fixed rotation driven by the stored "BonusCounter", so a
// player meets each kind in turn: bonus, dungeon, drop, dungeon, bonus, ...
// The bonus level's gate inside a planet uses the same rule.
#include <string_view>

namespace siphon {

enum class SideLevel { Drop, Bonus, Dungeon };

struct SideLevelOffer {
    SideLevel level;
    std::string_view location;  ///< the rewarded video's location
    std::string_view target;    ///< what the level state's Cleared is asked for
};

/// The offer for counter value `a`: even a the dungeon, a = 3, 7, 11 ... the
/// drop level, a = 1, 5, 9 ... the bonus level. Counters below 1 come only
/// from a damaged store and follow the same parity rule.
constexpr SideLevelOffer OfferFor(int a) {
    if (a % 2 == 0) return {SideLevel::Dungeon, "playDungeonLevel", "DungeonLevel"};
    if ((a + 1) % 4 == 0) return {SideLevel::Drop, "playBonusLevel", "BonusLevel"};
    return {SideLevel::Bonus, "playBonus2Level", "Bonus2Level"};
}

}  // namespace siphon
