#pragma once
// Removes its own object: the end of an animation, or a button that takes
// something away for good.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace siphon {

class ObjDestroy : public Behaviour {
  public:
    void DestroyObj() { Destroy(gameObject()); }
};

}  // namespace siphon
