#pragma once
// Asks for an interstitial at "playerIdle" when the player leaves the
// joystick alone: 8 s after the last movement, then every 30 s of idling.
// The core decides whether one may show.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace siphon {

class FloatingJoystick;

class IdleChecker : public Behaviour {
  public:
    static constexpr float kAfterMovement = 8.0f;
    static constexpr float kRepeat = 30.0f;

    float timeStamp = 0.0f;  ///< game time at which the next request is due
    Ref<FloatingJoystick> joystick;

    void Update() override;
};

}  // namespace siphon
