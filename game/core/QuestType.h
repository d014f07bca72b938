#pragma once
// The quest event kinds, stored as their integer values in the quest files.
namespace siphon {

enum class QuestType : int {
    CollectGems = 0,
    CollectAutoMinerGem = 1,
    BreakTreasureStone = 2,
    UseMagnet = 3,
    UseStackBoost = 4,
    UseSuckerBoost = 5,
    UseDrone = 6,
    UseDynamite = 7,
    UseAllPowers = 8,
    UseMagnetStacker = 9,
    UseSuckerMagnet = 10,
    UseStackerSucker = 11,
    Collect3Stars = 12,
    Worker1Unlock = 13,
    Worker2Unlock = 14,
    AutoMinerUnlocked = 15,
    CollectFossil = 16,
    UseJetpack = 17,
};

inline constexpr int kQuestTypeCount = 18;

}  // namespace siphon
