#pragma once
// A worker's stack: the node on its back whose children are the pieces it
// carries, and the trigger volume that takes every landed piece it touches
// until the stack is full. The selling station unloads it as it does the
// player's; the save keeps it as the costs of its pieces.
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/core/SavedParts.h"

namespace siphon {

class Ore;

class WorkerStacker : public Behaviour, public ISavedStack {
  public:
    int MaxCount = 100;  ///< capacity; the worker station sets it from the worker's level

    /// Slot of the k-th piece taken up while walking.
    static Vec3 PickupSlot(int k);
    /// Slot of the k-th piece put back by a restore.
    static Vec3 RestoreSlot(int k);

    void AddToStack(Ore* piece);
    void RemoveObj(int count);
    bool isFull() const { return i >= MaxCount; }
    bool isEmpty() const { return i == 0; }
    int count() const { return i; }

    std::vector<int> Save() override;
    void SpawnInStack(int cost) override;
    int StackCapacity() override { return MaxCount; }

    void OnTriggerStay(Collider* other) override;

  private:
    int i = 0;
};

}  // namespace siphon
