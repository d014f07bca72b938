#pragma once
// Touches, mouse, keys and axes for the frame.
//
// The platform calls BeginFrame() once at the start of every frame, then feeds
// the events of that frame. Game code reads the state at any time during the
// frame. Screen positions are pixels with the origin at the bottom-left, y up.
//
// The mouse acts as one touch (fingerId kMouseFingerId) while its left button
// is held, so a desktop plays like a phone; as soon as real fingers are down,
// only they are reported.
#include <string_view>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace siphon {

class Input {
  public:
    static constexpr int kMouseFingerId = -1;
    static constexpr int kMouseButtons = 5;  ///< 0 left, 1 right, 2 middle, 3 and 4 extra

    // Platform side.
    static void BeginFrame();
    static void FeedTouchDown(int fingerId, Vec2 screenPos);
    static void FeedTouchMove(int fingerId, Vec2 screenPos);
    static void FeedTouchUp(int fingerId, Vec2 screenPos);
    static void FeedMouseMove(Vec2 screenPos);
    static void FeedMouseButton(int button, bool down, Vec2 screenPos);
    static void FeedKey(KeyCode key, bool down);
    /// Focus lost: touches end as Canceled, held keys and buttons go up, so
    /// nothing stays stuck down while the window is away.
    static void ReleaseAll();
    /// Forgets everything (tests).
    static void Reset();

    // Game side.
    static int touchCount();
    /// Touch `index` in 0..touchCount()-1, in the order the fingers went down.
    static Touch GetTouch(int index);
    static Vec2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();

    /// "Horizontal" (left/right arrows, A/D) and "Vertical" (down/up arrows,
    /// S/W) move towards -1..1 at 3 per second and back to 0 at 3 per second,
    /// snapping through 0 on reversal; "Mouse X" and "Mouse Y" are the mouse
    /// movement of this frame in pixels times 0.1. Unknown names log once and
    /// read 0.
    static float GetAxis(std::string_view name);
    /// As GetAxis, without smoothing: -1, 0 or 1 for the key axes.
    static float GetAxisRaw(std::string_view name);
};

}  // namespace siphon
