#pragma once
// The save file's side of the ore: the loose pieces lying in the level, and
// the stacks of the player, both workers and the auto-miner, kept as costs.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/Link.h"
#include "game/core/SaveData.h"
#include "game/core/SavedParts.h"

namespace siphon {

class ChunkManager;

class OreManager : public Behaviour {
  public:
    /// Loose pieces restored at most in a level whose ore is not counted; a
    /// planet restores no more loose pieces than it has ore.
    static constexpr std::size_t kMaxSavedPieces = 20000;

    Ref<ChunkManager> level;  ///< its pool, soil and ore parent; the scene builder sets it
    Link<ISavedStack> PlayerStack;
    Link<ISavedStack> worker1Stacker;
    Link<ISavedStack> worker2Stacker;
    Link<ISavedStack> autoMiner;

    /// Every piece lying free: neither stacked (carried, flying in, sold,
    /// pulled) nor put down by a machine.
    std::vector<OreSaveData> Save() const;
    /// Returns the free pieces to the gem pool, then takes each saved one from
    /// it under the level's ore parent at its saved pose. More pieces than the
    /// planet has ore cannot be real: the rest are dropped, logged.
    void Load(const std::vector<OreSaveData>& list);

    std::vector<int> SavePlayerStack() const { return SaveStack(PlayerStack); }
    std::vector<int> SaveWorker1Stack() const { return SaveStack(worker1Stacker); }
    std::vector<int> SaveWorker2Stack() const { return SaveStack(worker2Stacker); }
    std::vector<int> SaveAutoMiner() const { return SaveStack(autoMiner); }

    /// Spawns each cost into the stack, then refreshes the stack counter. A
    /// stack is filled up to its capacity; the rest are dropped, logged.
    void LoadPlayerStack(const std::vector<int>& list);
    void LoadWorker1Stack(const std::vector<int>& list);
    void LoadWorker2tack(const std::vector<int>& list);
    void LoadAutoMiner(const std::vector<int>& list);

  private:
    static std::vector<int> SaveStack(const Link<ISavedStack>& stack);
    static void LoadStack(const Link<ISavedStack>& stack, const std::vector<int>& list,
                          const char* what);
};

}  // namespace siphon
