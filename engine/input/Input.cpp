/*
 * Turns platform events into state that game code can query during a frame, all kept in one
 * function-local object. BeginFrame clears the previous frame's down and up edges and mouse
 * movement, the Feed calls then update held state and record an edge only when it changes, and the
 * getters read the result. Fingers and the left mouse button feed separate trackers, of which
 * readers see one at a time. Smoothed axes are advanced lazily: BeginFrame stores the time step
 * and the first reader applies it.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/TouchTracker.h"

namespace siphon {
namespace {

constexpr float kAxisSensitivity = 3.0f;  ///< per second towards a held direction
constexpr float kAxisGravity = 3.0f;      ///< per second back to 0 when released
constexpr float kMouseAxisScale = 0.1f;   ///< axis units per pixel of mouse movement
constexpr int kKeyCount = static_cast<int>(KeyCode::Count);

struct KeyAxis {
    KeyCode negative[2];
    KeyCode positive[2];
    float value = 0.0f;
};

struct InputState {
    TouchTracker fingers;
    TouchTracker mouseTouch;
    Vec2 mousePosition{0.0f};
    Vec2 mouseDelta{0.0f};
    std::array<bool, Input::kMouseButtons> buttonHeld{};
    std::array<bool, Input::kMouseButtons> buttonDown{};
    std::array<bool, Input::kMouseButtons> buttonUp{};
    std::bitset<kKeyCount> keyHeld, keyDown, keyUp;
    KeyAxis horizontal{{KeyCode::LeftArrow, KeyCode::A}, {KeyCode::RightArrow, KeyCode::D}};
    KeyAxis vertical{{KeyCode::DownArrow, KeyCode::S}, {KeyCode::UpArrow, KeyCode::W}};
    // Smoothed axes advance once per frame, with the key state after that
    // frame's events: at the first read of the frame, or at the next BeginFrame.
    float frameDt = 0.0f;
    // True means no step is due, so the first BeginFrame does not move the axes.
    bool axesAdvanced = true;
    std::set<std::string, std::less<>> reported;
};

InputState& State() {
    static InputState state;
    return state;
}

// Value 0 and Count itself are refused, which keeps every accepted key a valid index into the
// bitsets.
bool ValidKey(KeyCode key) {
    int k = static_cast<int>(key);
    return k > 0 && k < kKeyCount;
}

bool ValidButton(int button) {
    return button >= 0 && button < Input::kMouseButtons;
}

void ReportOnce(const std::string& what) {
    // The whole text is the key, so the same message with another number in it logs once more.
    if (State().reported.insert(what).second) Log::Warn("Input: {}", what);
}

float RawValue(const KeyAxis& axis) {
    const auto& held = State().keyHeld;
    auto any = [&](const KeyCode(&keys)[2]) {
        return held[static_cast<int>(keys[0])] || held[static_cast<int>(keys[1])];
    };
    // Either key of a side is enough and both count once; holding opposite sides gives 0.
    return (any(axis.positive) ? 1.0f : 0.0f) - (any(axis.negative) ? 1.0f : 0.0f);
}

// With dt 0.1 a held right key takes the value from 0 through 0.3, 0.6 and 0.9 to 1, the last step
// being cut to the 0.1 that remains. Holding only left from 0.9 drops it to 0 and then to -0.3 in
// the same call.
void AdvanceAxis(KeyAxis& axis, float dt) {
    float target = RawValue(axis);
    float& v = axis.value;
    auto moveTowards = [](float from, float to, float step) {
        return std::fabs(to - from) <= step ? to : from + std::copysign(step, to - from);
    };
    if (target != 0.0f) {
        if (v != 0.0f && std::signbit(v) != std::signbit(target)) v = 0.0f;  // snap on reversal
        v = moveTowards(v, target, kAxisSensitivity * dt);
    } else {
        v = moveTowards(v, 0.0f, kAxisGravity * dt);
    }
}

void AdvanceAxes() {
    InputState& s = State();
    // Several reads in one frame must not move the axes twice. Keys that change after the first
    // read count from the next frame.
    if (s.axesAdvanced) return;
    s.axesAdvanced = true;
    AdvanceAxis(s.horizontal, s.frameDt);
    AdvanceAxis(s.vertical, s.frameDt);
}

const TouchTracker& ReportedTouches() {
    const InputState& s = State();
    return s.fingers.count() > 0 ? s.fingers : s.mouseTouch;
}

}  // namespace

void Input::BeginFrame() {
    InputState& s = State();
    AdvanceAxes();  // finishes the previous frame if nobody read the axes in it
    // Stored after AdvanceAxes, which still needs the previous frame's step.
    s.frameDt = std::max(0.0f, Time::unscaledDeltaTime);
    s.axesAdvanced = false;
    s.fingers.BeginFrame();
    s.mouseTouch.BeginFrame();
    s.mouseDelta = Vec2(0.0f);
    s.buttonDown.fill(false);
    s.buttonUp.fill(false);
    // Only the edges go; held keys and buttons carry over.
    s.keyDown.reset();
    s.keyUp.reset();
}

void Input::FeedTouchDown(int fingerId, Vec2 screenPos) {
    State().fingers.Down(fingerId, screenPos);
}
void Input::FeedTouchMove(int fingerId, Vec2 screenPos) {
    State().fingers.Move(fingerId, screenPos);
}
void Input::FeedTouchUp(int fingerId, Vec2 screenPos) {
    State().fingers.Up(fingerId, screenPos);
}

void Input::FeedMouseMove(Vec2 screenPos) {
    InputState& s = State();
    // Adds up over all moves of the frame: going from x 10 to 14 and then 20 gives 4 + 6 = 10. The
    // old position must be read before it is replaced.
    s.mouseDelta += screenPos - s.mousePosition;
    s.mousePosition = screenPos;
    if (s.buttonHeld[0]) s.mouseTouch.Move(kMouseFingerId, screenPos);
}

void Input::FeedMouseButton(int button, bool down, Vec2 screenPos) {
    if (!ValidButton(button)) {
        ReportOnce(fmt::format("mouse button {} is not supported, ignored", button));
        return;
    }
    InputState& s = State();
    // Comes before the held flag changes, so a left release still sends its final position as a
    // move, while a left press sends no move ahead of its Down.
    FeedMouseMove(screenPos);
    if (s.buttonHeld[button] == down) return;  // repeated press or release
    s.buttonHeld[button] = down;
    (down ? s.buttonDown : s.buttonUp)[button] = true;
    if (button != 0) return;
    if (down)
        s.mouseTouch.Down(kMouseFingerId, screenPos);
    else
        s.mouseTouch.Up(kMouseFingerId, screenPos);
}

void Input::FeedKey(KeyCode key, bool down) {
    if (!ValidKey(key)) {
        ReportOnce(fmt::format("key code {} is not a key, ignored", static_cast<int>(key)));
        return;
    }
    InputState& s = State();
    int k = static_cast<int>(key);
    if (s.keyHeld[k] == down) return;  // auto-repeat
    // A press and release within one frame leave the key not held but with both edges set, so a
    // short tap is not lost.
    s.keyHeld[k] = down;
    (down ? s.keyDown : s.keyUp)[k] = true;
}

void Input::ReleaseAll() {
    InputState& s = State();
    s.fingers.CancelAll();
    s.mouseTouch.CancelAll();
    for (int b = 0; b < kMouseButtons; ++b) {
        if (s.buttonHeld[b]) s.buttonUp[b] = true;
        s.buttonHeld[b] = false;
    }
    // Must come before the reset. Or-ing keeps releases already recorded this frame.
    s.keyUp |= s.keyHeld;
    s.keyHeld.reset();
}

// Unlike ReleaseAll this records no releases; the state simply returns to its starting values.
void Input::Reset() {
    InputState& s = State();
    s.fingers.Clear();
    s.mouseTouch.Clear();
    s.mousePosition = s.mouseDelta = Vec2(0.0f);
    s.buttonHeld.fill(false);
    s.buttonDown.fill(false);
    s.buttonUp.fill(false);
    s.keyHeld.reset();
    s.keyDown.reset();
    s.keyUp.reset();
    s.horizontal.value = s.vertical.value = 0.0f;
    s.frameDt = 0.0f;
    s.axesAdvanced = true;
    s.reported.clear();
}

int Input::touchCount() {
    return ReportedTouches().count();
}

Touch Input::GetTouch(int index) {
    const TouchTracker& touches = ReportedTouches();
    if (index < 0 || index >= touches.count()) {
        ReportOnce(fmt::format("GetTouch({}) with {} touches returns a canceled touch", index,
                               touches.count()));
        return Touch{};
    }
    return touches.at(index);
}

Vec2 Input::mousePosition() {
    return State().mousePosition;
}

bool Input::GetMouseButton(int button) {
    return ValidButton(button) && State().buttonHeld[button];
}
bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && State().buttonDown[button];
}
bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && State().buttonUp[button];
}

bool Input::GetKey(KeyCode key) {
    return ValidKey(key) && State().keyHeld[static_cast<int>(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    return ValidKey(key) && State().keyDown[static_cast<int>(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return ValidKey(key) && State().keyUp[static_cast<int>(key)];
}
// Keyboard only; mouse buttons and touches do not count.
bool Input::anyKey() {
    return State().keyHeld.any();
}

float Input::GetAxis(std::string_view name) {
    InputState& s = State();
    if (name == "Horizontal" || name == "Vertical") {
        // Only these two names need the smoothed step; the mouse axes and unknown names fall
        // through to the raw reading.
        AdvanceAxes();
        return name == "Horizontal" ? s.horizontal.value : s.vertical.value;
    }
    return GetAxisRaw(name);
}

float Input::GetAxisRaw(std::string_view name) {
    InputState& s = State();
    if (name == "Horizontal") return RawValue(s.horizontal);
    if (name == "Vertical") return RawValue(s.vertical);
    // Not limited to -1..1: a move of 30 pixels reads 3.
    if (name == "Mouse X") return s.mouseDelta.x * kMouseAxisScale;
    if (name == "Mouse Y") return s.mouseDelta.y * kMouseAxisScale;
    ReportOnce(fmt::format("unknown axis \"{}\" reads 0", name));
    return 0.0f;
}

}  // namespace siphon
