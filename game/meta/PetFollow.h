#pragma once
// Keeps a pet a step behind the point it follows: the pet trails when the
// player walks off and turns to look where it is going.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace siphon {

class Transform;

class PetFollow : public Behaviour {
  public:
    Ref<GameObject> Target;
    float minDis = 1.0f;

    void LateUpdate() override;

  private:
    bool placed_ = false;
    Vec3 last_{0.0f};
};

}  // namespace siphon
