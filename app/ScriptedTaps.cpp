#include "app/ScriptedTaps.h"

#include "engine/core/Screen.h"
#include "engine/input/Input.h"

namespace siphon {

void ScriptedTaps::BeginFrame() {
    if (down_) {
        Input::FeedTouchUp(kFingerId, at_);
        down_ = false;
    }
    for (const ScriptedTap& tap : taps_) {
        if (tap.frame != frame_) continue;
        // The command line counts from the top; the screen's y runs upwards.
        at_ = Vec2(tap.position.x, static_cast<float>(Screen::height) - tap.position.y);
        Input::FeedTouchDown(kFingerId, at_);
        down_ = true;
        break;
    }
    ++frame_;
}

}  // namespace siphon
