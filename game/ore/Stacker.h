#pragma once
// The player's stack: the pile of ore pieces on the character's back. Its
// object is the stack anchor (the pieces become its children) and carries the
// sphere trigger that picks up every landed piece it touches until the stack
// is full. It shows its fill, vibrates per piece, reports pickups to the
// quests, and runs the magnet, stack-boost and sucker-boost powers and the
// black-hole mode.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/GameTuning.h"
#include "game/core/Link.h"
#include "game/core/SavedParts.h"
#include "game/ore/StackLevel.h"

namespace siphon {

class GameObject;
class GemPool;
class Image;
class Ore;
class SphereCollider;
class Text;

class Stacker : public Behaviour, public IPlayerStack, public ISavedStack {
  public:
    static constexpr int kUnlimited = 1000000;  ///< capacity while a boost or the black hole runs
    // The untuned stack's numbers (tuning.json's "stack" changes them per game).
    static constexpr float kPickupRadius = StackTuning{}.pickupRadius;  ///< m
    static constexpr float kWideRadius = StackTuning{}.wideRadius;    ///< m, magnet and black hole
    static constexpr float kVacuumBoost = StackTuning{}.vacuumBoost;  ///< sucker boost's factor

    int MaxCount = 100;
    float MagDur = 10.0f;    ///< s
    float StackDur = 10.0f;  ///< s
    float suckDur = 10.0f;   ///< s
    Ref<Text> StackValueText;
    Ref<Image> StackFillBar;
    Ref<GameObject> StackFullUI1;
    Ref<GameObject> StackFullUI2;
    Ref<GameObject> StackPowerUI;  ///< shown while the stack boost or the black hole runs
    // Each timer image's parent is the panel shown while its power runs.
    Ref<Image> SuckerPowerTimer;
    Ref<Image> StackerPowerTimer;
    Ref<Image> MagPowerTimer;
    Ref<GameObject> blackHoleCenter;
    Link<IStackLevel> level;  ///< the level it is carried in; the scene builder sets it
    Ref<GemPool> pool;        ///< where restored pieces come from
    StackTuning tuning;  ///< radii and boost; the scene builder sets it with the durations above

    /// Where the k-th piece taken flies to: 2 x 2 per layer, layers 0.18 apart.
    static Vec3 PickupSlot(int k);
    /// Where the k-th restored piece goes: a slightly wider square.
    static Vec3 RestoreSlot(int k);

    void AddToStack(Ore* piece, bool fromAuto);
    void PullInBlackHole(Ore* piece, bool fromAuto);
    void SpawnInStack(int cost) override;
    int StackCapacity() override { return MaxCount; }
    std::vector<int> Save() override;
    /// The caller takes the pieces away itself.
    void RemoveObj(int count);
    void UpdateUI() override;
    void SetMaxCount(int maxCount) override;
    bool isFull() const { return i >= MaxCount; }
    bool isEmpty() const { return i == 0; }
    int count() const { return i; }

    void MagnetPower();
    void StackPower();
    void SuckPower();
    /// Ends the magnet and the stack boost at once; the sucker boost runs on.
    void ResetPowers();
    void BlackHoleOn();
    void BlackHoleOff();
    bool blackHole() const { return blackHoleActive; }
    float pickupRadius() const;

    void OnTriggerStay(Collider* other) override;

  private:
    enum class Power { Magnet, Stack, Sucker };
    /// One run of a timed power, its effect already applied; undoes it at the end.
    Task TimedPower(Power power, float duration, Ref<Image> timer);
    void EndPower(Power power);
    /// The stack formula, or without a level the capacity before the last boost.
    int Capacity() const;
    void KeepNormalCount();
    float VacuumPower() const;
    void SetDigPower(float power);
    Link<IBlackHoleManager> HoleLink() const;
    void SetRadius(float radius);
    void ShowFullIfOver();
    void ReportQuest(int type) const;
    void Vibrate() const;

    int i = 0;
    Coroutine magnetTask;
    Coroutine stackTask;
    Coroutine suckTask;
    bool blackHoleActive = false;
    bool stackBoostRunning_ = false;
    int normalCount_ = 100;
};

}  // namespace siphon
