#include "game/bot/BotThumb.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/RectTransform.h"

namespace siphon {
namespace {
constexpr float kPushPixels = 90.0f;     // at a 960-pixel-high screen; the knob reaches its rim
constexpr float kBelowCharacter = 0.2f;  // share of the screen's height under the character
}  // namespace

bool BotThumb::FindFreePoint(const FloatingJoystick& joystick, Vec2& out) const {
    const auto* rect = joystick.GetComponent<RectTransform>();
    if (!rect) return false;
    const Rect area = rect->ScreenRect();
    const Vec2 screen(static_cast<float>(Screen::width), static_cast<float>(Screen::height));
    // A thumb rests a fifth of the screen below the character, or in the
    // lower middle of the area when the character is out of view.
    Vec2 rest = area.min + area.size() * Vec2(0.5f, 0.4f);
    if (character_) rest = *character_ - Vec2(0.0f, kBelowCharacter * screen.y);
    rest += Vec2(habit_.x, -habit_.y) * screen;
    // Then points around it, as a thumb would shift off a button in the way.
    static constexpr Vec2 kShifts[] = {{0.0f, 0.0f},    {0.0f, -0.08f},  {-0.15f, 0.0f},
                                       {0.15f, 0.0f},   {0.0f, 0.08f},   {-0.15f, -0.08f},
                                       {0.15f, -0.08f}, {-0.3f, -0.05f}, {0.3f, -0.05f}};
    const Vec2 lo = area.min + 0.05f * area.size(), hi = area.max - 0.05f * area.size();
    for (Vec2 shift : kShifts) {
        const Vec2 p = glm::clamp(rest + shift * screen, lo, hi);
        if (EventSystem::Raycast(p).joystick == &joystick) {
            out = p;
            return true;
        }
    }
    return false;
}

void BotThumb::Lift() {
    if (phase_ != Phase::Up) Input::FeedTouchUp(kFingerId, last_);
    phase_ = Phase::Up;
}

void BotThumb::Feed(const FloatingJoystick* joystick) {
    if (phase_ == Phase::Tapping) {  // a tap always ends on the frame after it began
        Lift();
        if (wanted_ == Want::Tap) wanted_ = Want::None;
        return;
    }
    if (wanted_ == Want::Tap) {
        // A finger lifted from the joystick comes down again on the next frame.
        if (phase_ == Phase::Holding) return Lift();
        Input::FeedTouchDown(kFingerId, tapAt_);
        last_ = tapAt_;
        phase_ = Phase::Tapping;
        return;
    }
    // The joystick may have let go of the finger (disabled, a popup in front).
    if (phase_ == Phase::Holding && (!joystick || joystick->fingerId() != kFingerId)) Lift();
    if (wanted_ != Want::Steer || !joystick || !joystick->isActiveAndEnabled() ||
        glm::length(dir_) < 1e-4f) {
        Lift();
        return;
    }
    const float push = kPushPixels * static_cast<float>(Screen::height) / 960.0f;
    const Vec2 to = glm::normalize(dir_) * push;
    if (phase_ == Phase::Up) {
        if (!FindFreePoint(*joystick, start_)) return;
        Input::FeedTouchDown(kFingerId, start_);
        phase_ = Phase::Holding;
        last_ = start_;
        return;  // the knob follows from the next frame on, as a real drag does
    }
    last_ = start_ + to;
    Input::FeedTouchMove(kFingerId, last_);
}

}  // namespace siphon
