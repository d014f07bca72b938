#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "tests/engine/ui_test_helpers.h"

namespace siphon {
namespace {

using test::UiTest;

class InputTouches : public UiTest {};

TEST_F(InputTouches, PhasesStepFromFrameToFrame) {
    // Finger 3 is found at index 0: GetTouch takes a position in the list, not a finger id.
    Down({100, 200}, 3);
    ASSERT_EQ(Input::touchCount(), 1);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 3);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.position, Vec2(100, 200));

    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    // Two moves in one frame give one Moved phase with the last position and the whole delta from
    // the previous frame: (130, 190) - (100, 200) = (30, -10).
    Frame([] {
        Input::FeedTouchMove(3, {110, 200});
        Input::FeedTouchMove(3, {130, 190});
    });
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.position, Vec2(130, 190));
    EXPECT_EQ(t.deltaPosition, Vec2(30, -10));

    Frame();
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Stationary);
    EXPECT_EQ(t.deltaPosition, Vec2(0, 0));

    Up({130, 190}, 3);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTouches, TapWithinOneFrameShowsBeganThenEnded) {
    // The release is held back one frame, so code that polls once per frame still sees Began. The
    // release position (52, 50) shows up with Ended.
    Frame([] {
        Input::FeedTouchDown(0, {50, 50});
        Input::FeedTouchUp(0, {52, 50});
    });
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(52, 50));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTouches, SameFingerDownAgainAfterEndingInTheSameFrameStartsNextFrame) {
    Down({10, 10});
    // Here the order is reversed: the old touch has to show Ended first, so the new press of the
    // same finger waits a frame and begins at its own position.
    Frame([] {
        Input::FeedTouchUp(0, {10, 10});
        Input::FeedTouchDown(0, {300, 300});
    });
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(300, 300));
}

TEST_F(InputTouches, MouseIsATouchWhileTheLeftButtonIsHeldUnlessFingersAreDown) {
    Frame([] { Input::FeedMouseButton(1, true, {5, 5}); });
    EXPECT_EQ(Input::touchCount(), 0) << "only the left button is a finger";
    EXPECT_TRUE(Input::GetMouseButtonDown(1));

    Frame([] { Input::FeedMouseButton(0, true, {40, 60}); });
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, Input::kMouseFingerId);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    Frame([] { Input::FeedMouseMove({70, 60}); });
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(30, 0));
    EXPECT_EQ(Input::mousePosition(), Vec2(70, 60));

    // A real finger replaces the mouse in the list instead of joining it, so the count stays 1
    // although the left button is still held.
    Down({500, 500}, 0);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);

    // The button state is tracked apart from the touch list, so its release is reported even while
    // a finger hides the mouse touch.
    Frame([] { Input::FeedMouseButton(0, false, {70, 60}); });
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTouches, StrayEventsAndBadIndicesAreHarmless) {
    LogCapture log;
    // Fingers 7 and 8 were never pressed, so moving or lifting them must not create a touch. The
    // button and key numbers are out of range and are dropped with a log line that names them.
    Frame([] {
        Input::FeedTouchMove(7, {1, 1});
        Input::FeedTouchUp(8, {1, 1});
        Input::FeedMouseButton(42, true, {1, 1});
        Input::FeedKey(static_cast<KeyCode>(9999), true);
    });
    EXPECT_EQ(Input::touchCount(), 0);
    // An index outside the list yields a touch in phase Canceled, which callers can tell apart
    // from a live one.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(-1).phase, TouchPhase::Canceled);
    EXPECT_FALSE(Input::GetMouseButton(42));
    EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(9999)));
    EXPECT_TRUE(log.Contains("mouse button 42"));
    EXPECT_TRUE(log.Contains("key code 9999"));
}

TEST_F(InputTouches, ReleaseAllCancelsTouchesAndLiftsKeys) {
    Frame([] {
        Input::FeedTouchDown(1, {10, 10});
        Input::FeedKey(KeyCode::W, true);
    });
    // The touch ends as Canceled, not Ended, so it cannot pass for a finished tap. It stays listed
    // for this one frame, while the key reports an ordinary release.
    Frame([] { Input::ReleaseAll(); });
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
}  // namespace siphon
