#pragma once
// A canvas element that stands over a point of the world: every frame it is
// moved to where the main camera sees `target` (raised by `offset`), and kept
// off screen while `target` is hidden, or its point is behind the camera, off
// either side of the screen or up among the counters, which a sign must never
// cover. Near a side it slides in so that none of it is cut off, and it slides
// off the canvas's buttons. Station signs use it.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace siphon {

class GameObject;

class WorldLabel : public Behaviour {
  public:
    Ref<GameObject> target;
    Vec3 offset{0.0f, 2.2f, 0.0f};
    /// How far down the canvas, in its units, the counters, the progress bar and the stack
    /// display hang: no part of a sign goes up there.
    float hudDepth = 340.0f;
    float sideMargin = 0.02f;  ///< share of the screen's width kept clear at each side
    /// The canvas whose shown buttons a sign never hides behind: it slides sideways, away
    /// from the button's side of the screen, and is put out of sight if that is not enough.
    Ref<GameObject> keepClearOf;

    void LateUpdate() override;
};

}  // namespace siphon
