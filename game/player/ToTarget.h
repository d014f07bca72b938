#pragma once
// A spinning body that flies straight to a target and vanishes on arrival
// (the auto-miner's pad sends these from the player to the selling station).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace siphon {

class ToTarget : public Behaviour {
  public:
    float flySpeed = 10.0f;       ///< m/s towards the target
    float arriveDistance = 0.5f;  ///< m; closer than this the body is gone
    float spin = 25.0f;           ///< strength of the random spin given at launch

    /// Sends the body to `_target` and gives its rigid body a random spin.
    void SetTarget(GameObject* _target);
    void Update() override;

  private:
    Ref<GameObject> target;
};

}  // namespace siphon
