#pragma once
// The auto-miner: a machine that makes ore pieces of one value at a steady
// pace and piles them beside itself until its storage is full. The player
// empties the pile by standing next to it, one piece per physics step, newest
// first, straight into the stack on the character's back.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/SavedParts.h"

namespace siphon {

class Animation;
class GameObject;
class Stacker;

class AutoMiner : public Behaviour, public ISavedStack {
  public:
    int Cost = 1;                ///< value of every piece it makes
    Ref<GameObject> spawnPoint;  ///< where a new piece appears before it flies to the pile
    float delay = 5.0f;          ///< s between pieces; the station sets it
    int maxCount = 100;          ///< pieces the pile holds; the station sets it
    Ref<Animation> anim;         ///< played at each piece
    Ref<Stacker> playerStack;    ///< where the player's pickups go

    /// Where the piece that finds `c` pieces in the pile lies: six to a layer.
    static Vec3 PileSlot(int c);
    int pileCount() const;
    float timer() const { return timer_; }

    std::vector<int> Save() override;
    void SpawnInStack(int cost) override;
    int StackCapacity() override { return maxCount; }

    void Update() override;
    void OnTriggerStay(Collider* other) override;

  private:
    float timer_ = 0.0f;
};

}  // namespace siphon
