/*
 * Feeds key and mouse events into the input system frame by frame and checks the one-frame press
 * and release flags, the held state, and the raw and smoothed axes. Time is counted in simulated
 * frames, so expected axis values are a number of frames times the step per frame. A key stays
 * held across later frames until its release is fed or the input is reset.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "tests/engine/ui_test_helpers.h"

namespace siphon {
namespace {

using test::UiTest;

class InputKeys : public UiTest {
  protected:
    // Runs one frame with a single key event in it, so that frame already counts as one step of an
    // axis ramp.
    void Hold(KeyCode key, bool down) {
        Frame([=] { Input::FeedKey(key, down); });
    }
    /// Frames with no events, reading the axis in each when asked.
    float Frames(int n, const char* axis, bool readEachFrame = true) {
        for (int i = 0; i < n; ++i) {
            Frame();
            if (readEachFrame) Input::GetAxis(axis);
        }
        return Input::GetAxis(axis);
    }
};

TEST_F(InputKeys, DownAndUpLastOneFrameAndRepeatsAreIgnored) {
    Hold(KeyCode::Space, true);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::anyKey());
    Hold(KeyCode::Space, true);  // auto-repeat from the platform
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    Hold(KeyCode::Space, false);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
}

TEST_F(InputKeys, AxesRampAtThreePerSecondFallBackAndSnapOnReversal) {
    // At 1/60 s per frame the axis moves 0.05 per frame.
    Hold(KeyCode::D, true);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.05f, 1e-5f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    // One frame from Hold plus nine here: 10 x 0.05 = 0.5. The 30 frames after that would reach
    // 2.0 without the cap.
    EXPECT_NEAR(Frames(9, "Horizontal"), 0.5f, 1e-4f);
    EXPECT_NEAR(Frames(30, "Horizontal"), 1.0f, 1e-6f) << "capped at 1";

    Hold(KeyCode::D, false);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.95f, 1e-4f);
    EXPECT_NEAR(Frames(9, "Horizontal"), 0.5f, 1e-4f);

    // The axis stands at 0.5 when the opposite key goes down. It drops to 0 and then takes one
    // step, giving -0.05 instead of 0.45.
    Frame([] { Input::FeedKey(KeyCode::LeftArrow, true); });
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.05f, 1e-5f) << "reversal snaps through 0";
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
}

TEST_F(InputKeys, VerticalReadsWAndSAndOpposingKeysCancel) {
    struct Case {
        KeyCode a, b;
        float raw;
    } cases[] = {{KeyCode::W, KeyCode::None, 1.0f},  {KeyCode::UpArrow, KeyCode::None, 1.0f},
                 {KeyCode::S, KeyCode::None, -1.0f}, {KeyCode::DownArrow, KeyCode::None, -1.0f},
                 {KeyCode::W, KeyCode::S, 0.0f},     {KeyCode::UpArrow, KeyCode::S, 0.0f}};
    for (const Case& c : cases) {
        // Lifts the keys of the previous case. Otherwise W from the first case would still be held
        // and cancel S in the third.
        Input::Reset();
        Frame([&] {
            Input::FeedKey(c.a, true);
            if (c.b != KeyCode::None) Input::FeedKey(c.b, true);
        });
        EXPECT_EQ(Input::GetAxisRaw("Vertical"), c.raw) << static_cast<int>(c.a);
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    }
}

TEST_F(InputKeys, SmoothedAxesKeepTimeWhenNotReadEveryFrame) {
    Hold(KeyCode::RightArrow, true);
    // The axis is first read after ten frames, and that one read has to account for all of them.
    EXPECT_NEAR(Frames(9, "Horizontal", false), 0.5f, 1e-4f);
}

TEST_F(InputKeys, MouseAxesAreThisFramesMovementTimesATenth) {
    // Sets a known starting position, so the next frame's movement is measured from (100, 100).
    Frame([] { Input::FeedMouseMove({100, 100}); });
    // Both moves add up within the frame: x goes from 100 to 130 and y from 100 to 80, so the axes
    // read 30 x 0.1 = 3 and -20 x 0.1 = -2.
    Frame([] {
        Input::FeedMouseMove({120, 90});
        Input::FeedMouseMove({130, 80});
    });
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 3.0f, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Mouse Y"), -2.0f, 1e-5f);
    Frame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

TEST_F(InputKeys, UnknownAxisLogsOnceAndReadsZero) {
    LogCapture log;
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Jump"), 0.0f);
    // The smoothed and the raw read share the one log line for this name.
    EXPECT_EQ(log.Count("unknown axis \"Jump\""), 1);
}

}  // namespace
}  // namespace siphon
