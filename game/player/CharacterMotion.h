#pragma once
// Poses the character from its animator's parameters, since our models are
// procedural: the legs swing and the body bobs with "Speed", and a vehicle
// change makes a little hop ("VehicleChange").
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace siphon {

class Animator;
class PlayerCtrl;

class CharacterMotion : public Behaviour {
  public:
    Ref<Animator> animator;
    Ref<PlayerCtrl> player;       ///< tells which skin is shown
    float stepsPerSecond = 2.2f;  ///< at full speed
    float legSwing = 32.0f;       ///< degrees either way at full speed
    float bob = 0.035f;           ///< m up and down per step at full speed
    float hopHeight = 0.25f;      ///< m
    float hopTime = 0.3f;         ///< s
    float restHeight = 0.0f;      ///< m the skin stands above the body's origin (on the vehicle)

    void LateUpdate() override;

  private:
    float phase_ = 0.0f;
    float hop_ = -1.0f;  ///< s into the current hop; negative when none
};

}  // namespace siphon
