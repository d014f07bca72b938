/*
 * Compares a side level's current cash and coins with a snapshot taken at its start. Only the log
 * uses the difference here; saving is left to the level.
 */
#include "game/sidelevels/SideLevelEarnings.h"

#include "engine/core/Log.h"
#include "game/levels/ChunkManager.h"

namespace siphon {

SideLevelEarnings SideLevelEarnings::At(const ChunkManager& level) {
    return {level.Cash(), level.Coins()};
}

int SideLevelEarnings::cashEarned(const ChunkManager& level) const {
    // 100 at the start and 130 now gives 30; a balance below the start gives a negative number.
    return level.Cash() - cashAtStart;
}

int SideLevelEarnings::coinsEarned(const ChunkManager& level) const {
    return level.Coins() - coinsAtStart;
}

void SideLevelEarnings::Store(ChunkManager& level, std::string_view levelType) const {
    level.SaveEco();
    Log::Info("Side level \"{}\": {} cash and {} coins earned, stored with the rest", levelType,
              cashEarned(level), coinsEarned(level));
}

}  // namespace siphon
