#pragma once
// The bot's thumb: it touches the screen through the same Input feed the
// platform uses, so the event system routes its touches to the joystick and
// the buttons exactly as it routes a player's. Call Feed() once per frame,
// after Input::BeginFrame and before the event system runs.
#include <optional>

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
    /// Where the character stands on screen: the thumb goes down below it, as
    /// a player's does, so the finger never hides what it steers. Unknown:
    /// the lower middle of the joystick's area.
    void SetCharacter(std::optional<Vec2> screenPos) { character_ = screenPos; }
    /// A thumb's habit: how far right (x) and lower (y) of the usual point it
    /// goes down, as shares of the screen's width and height (a few hundredths).
    void SetHabit(Vec2 habit) { habit_ = habit; }
    /// Where the finger last went down on the joystick.
    Vec2 pressedAt() const { return start_; }

    /// Feeds this frame's touch for the joystick whose area the finger uses.
    void Feed(const FloatingJoystick* joystick);

  private:
    enum class Want { None, Steer, Tap };
    enum class Phase { Up, Holding, Tapping };

    /// A point of the joystick's area, below the character, that nothing in front of it covers.
    bool FindFreePoint(const FloatingJoystick& joystick, Vec2& out) const;
    void Lift();

    Want wanted_ = Want::None;
    Phase phase_ = Phase::Up;
    Vec2 dir_{0.0f};
    Vec2 tapAt_{0.0f};
    Vec2 start_{0.0f};
    Vec2 last_{0.0f};
    std::optional<Vec2> character_;
    Vec2 habit_{0.0f};
};

}  // namespace siphon
