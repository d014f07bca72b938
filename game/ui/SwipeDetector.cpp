/*
 * Feeds touch phases into one shared pair of points, and steps the linked menu whenever the
 * distance between them is large enough sideways.
 */
#include "game/ui/SwipeDetector.h"

#include <cmath>

#include "engine/input/Input.h"

namespace siphon {

void SwipeDetector::Update() {
    for (int k = 0; k < Input::touchCount(); ++k) {
        const Touch touch = Input::GetTouch(k);
        switch (touch.phase) {
            case TouchPhase::Began:
                fingerUp = fingerDown = touch.position;
                break;
            case TouchPhase::Moved:
                // In this mode the whole drag is measured once, when the finger lifts.
                if (detectSwipeOnlyAfterRelease) break;
                fingerDown = touch.position;
                CheckSwipe();
                break;
            case TouchPhase::Ended:
                fingerDown = touch.position;
                CheckSwipe();
                break;
            case TouchPhase::Stationary:
            case TouchPhase::Canceled:
                break;
        }
    }
}

void SwipeDetector::CheckSwipe() {
    const float vertical = std::abs(fingerDown.y - fingerUp.y);
    const float dx = fingerDown.x - fingerUp.x;
    const float horizontal = std::abs(dx);
    // Equal distances match neither branch, so the start stays put and travel keeps adding up.
    if (vertical > SWIPE_THRESHOLD && vertical > horizontal) {
        // Up or down steps nothing, but starts the next measure here.
        fingerUp = fingerDown;
    } else if (horizontal > SWIPE_THRESHOLD && horizontal > vertical) {
        // With a threshold of 20, a jump of 45 pixels between two checks is one step, since the
        // start then moves to the finger.
        if (ISwipeSteps* target = menu.Get()) target->LockToTarget(dx > 0.0f ? 1 : -1);
        fingerUp = fingerDown;
    }
}

}  // namespace siphon
