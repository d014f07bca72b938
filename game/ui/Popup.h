#pragma once
// Shows a scene object while the player stands in this object's trigger volume.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace siphon {

class GameObject;

class Popup : public Behaviour {
  public:
    Ref<GameObject> UIPopUp;

    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;
};

}  // namespace siphon
