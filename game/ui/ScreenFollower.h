#pragma once
// Keeps a canvas element over a point of the world as the camera sees it: a
// bubble over the player's stack. With `topChild` set it follows the last
// child of the target (the top piece of a pile) while there is one. The
// element's anchors should sit at its parent's bottom-left corner; behind
// the camera it hides its graphics.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace siphon {

class Camera;

class ScreenFollower : public Behaviour {
  public:
    Ref<GameObject> target;
    Ref<Camera> camera;
    Vec3 offset{0.0f};  ///< m above (world axes) the followed point
    bool topChild = false;

    void LateUpdate() override;
};

}  // namespace siphon
