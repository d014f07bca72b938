#pragma once
// What a side level brings home. The side level's level state starts from the
// player's stored cash and coins; what it holds when the player leaves (or the
// app goes away) is stored under "Cash" and "Coins", so the planet the player
// returns to reads it back.
#include <string_view>

namespace siphon {

class ChunkManager;

struct SideLevelEarnings {
    int cashAtStart = 0;
    int coinsAtStart = 0;

    /// Notes the currencies the side level started with.
    static SideLevelEarnings At(const ChunkManager& level);
    int cashEarned(const ChunkManager& level) const;
    int coinsEarned(const ChunkManager& level) const;
    /// Stores the level's cash and coins and logs what the visit earned.
    void Store(ChunkManager& level, std::string_view levelType) const;
};

}  // namespace siphon
