#pragma once
// One finger on the screen, as the game sees it during a frame.
#include "engine/core/Math.h"

namespace siphon {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0.0f};       ///< screen pixels, origin bottom-left, y up
    Vec2 deltaPosition{0.0f};  ///< pixels moved since the previous frame
    TouchPhase phase = TouchPhase::Canceled;
};

}  // namespace siphon
