#pragma once
// A canvas element that stands over a point of the world: every frame it is
// moved to where the main camera sees `target` (raised by `offset`), and kept
// off screen while `target` is hidden, or its point is behind the camera or up
// among the counters, which a sign must never cover. Station signs use it.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace siphon {

class GameObject;

class WorldLabel : public Behaviour {
  public:
    Ref<GameObject> target;
    Vec3 offset{0.0f, 2.2f, 0.0f};
    float hudShare = 0.22f;  ///< share of the screen's height, from the top, that the counters hold

    void LateUpdate() override;
};

}  // namespace siphon
