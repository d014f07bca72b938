#pragma once
// Turns horizontal finger swipes into one-item steps of a carousel. A swipe
// counts once the finger has travelled SWIPE_THRESHOLD pixels sideways (more
// than it went up or down); a slow drag adds up until it gets there, and a
// long drag steps again for every further threshold of travel.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "game/core/Link.h"

namespace siphon {

/// What a swipe steps: +1 is a swipe to the right (the previous item), -1 to the left.
class ISwipeSteps {
  public:
    virtual ~ISwipeSteps() = default;
    virtual void LockToTarget(int direction) = 0;
};

class SwipeDetector : public Behaviour {
  public:
    Vec2 fingerDown{0.0f};  ///< screen pixels
    Vec2 fingerUp{0.0f};    ///< where the swipe being measured started
    bool detectSwipeOnlyAfterRelease = false;
    float SWIPE_THRESHOLD = 20.0f;  ///< pixels
    Link<ISwipeSteps> menu;

    void Update() override;

  private:
    void CheckSwipe();
};

}  // namespace siphon
