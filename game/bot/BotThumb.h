#pragma once
// The bot's thumb: it touches the screen through the same Input feed the
// platform uses, so the event system routes its touches to the joystick and
// the buttons exactly as it routes a player's. Call Feed() once per frame,
// after Input::BeginFrame and before the event system runs.
#include "engine/core/Math.h"

namespace siphon {

class FloatingJoystick;

class BotThumb {
  public:
    static constexpr int kFingerId = 7;  ///< a finger no mouse or first touch uses

    /// Steers along `dir` (screen axes: x right, y up; any length above 0).
    void Steer(Vec2 dir) { wanted_ = Want::Steer, dir_ = dir; }
    /// Lifts the finger.
    void Release() { wanted_ = Want::None; }
    /// Taps a screen point: down this frame, up the next.
    void Tap(Vec2 screenPos) { wanted_ = Want::Tap, tapAt_ = screenPos; }
    bool busyTapping() const { return phase_ == Phase::Tapping; }
    /// A tap is asked for or under way: steering now would cancel it.
    bool tapPending() const { return wanted_ == Want::Tap || phase_ == Phase::Tapping; }

    /// Feeds this frame's touch for the joystick whose area the finger uses.
    void Feed(const FloatingJoystick* joystick);

  private:
    enum class Want { None, Steer, Tap };
    enum class Phase { Up, Holding, Tapping };

    /// A point of the joystick's area that nothing in front of it covers.
    static bool FindFreePoint(const FloatingJoystick& joystick, Vec2& out);
    void Lift();

    Want wanted_ = Want::None;
    Phase phase_ = Phase::Up;
    Vec2 dir_{0.0f};
    Vec2 tapAt_{0.0f};
    Vec2 start_{0.0f};
    Vec2 last_{0.0f};
};

}  // namespace siphon
