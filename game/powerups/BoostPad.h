#pragma once
// A single-use boost pad: walking onto it opens its offer; the grant (free the
// first time per kind, else after a rewarded video) starts one of the stack's
// timed powers, plays the use sound and the pad's effect, and removes the pad
// for good. Magnet, StackBoost and GunBoost differ only in the power and in
// their character of the "Free" preference.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/core/RewardGrants.h"

namespace siphon {

class ChunkManager;
class GameObject;
class Stacker;

class BoostPad : public Behaviour, public IPowerUp {
  public:
    Template Effect;          ///< made at the pad when the boost is granted
    Ref<GameObject> UIPopUp;  ///< the offer
    Ref<GameObject> Free;     ///< inside the popup: the free offer
    Ref<ChunkManager> level;  ///< set by the scene builder
    Ref<Stacker> stacker;     ///< the player's stack, set by the scene builder

    /// The popup's video button: a video through the application core, or
    /// without one the grant at once.
    void Activate();
    void ActivateClear() override;

    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

    /// This kind's character in "Free".
    virtual int FreeIndex() const = 0;

  protected:
    virtual void StartPower(Stacker& stack) = 0;
};

class GunBoost : public BoostPad {
  public:
    int FreeIndex() const override;

  protected:
    void StartPower(Stacker& stack) override;
};

class Magnet : public BoostPad {
  public:
    int FreeIndex() const override;

  protected:
    void StartPower(Stacker& stack) override;
};

class StackBoost : public BoostPad {
  public:
    int FreeIndex() const override;

  protected:
    void StartPower(Stacker& stack) override;
};

}  // namespace siphon
