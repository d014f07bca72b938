/*
 * Drives a floating joystick with simulated touches given in screen pixels, and reads back its
 * direction, its knob offset and whether its base is visible. The fixture builds the joystick on a
 * box covering the bottom of a canvas that has two units per pixel, so an expected value is the
 * pixel offset doubled and divided by the 120-unit range. A test presses first and then drags,
 * because offsets are measured from the touch-down point and the direction is zero until the
 * finger moves.
 */
#include <gtest/gtest.h>

#include "engine/ui/FloatingJoystick.h"
#include "tests/engine/ui_test_helpers.h"

namespace siphon {
namespace {

using test::MakeBox;
using test::MakeCanvas;
using test::UiTest;

class Joystick : public UiTest {
  protected:
    Joystick() : UiTest(540, 960) {}  // 1 pixel = 2 canvas units

    void SetUp() override {
        GameObject* canvas = MakeCanvas();
        // The 1000 units of height are 500 pixels, so presses at y 150 land inside and one at y
        // 800 misses.
        area = MakeBox(canvas, "JoystickArea", {0, 0}, {1080, 1000});  // lower half
        joystick = area->AddComponent<FloatingJoystick>();
        joystick->handleRange = 120.0f;  // canvas units = 60 pixels
    }
    bool Shown() const { return joystick->background->gameObject()->activeInHierarchy(); }

    GameObject* area = nullptr;
    FloatingJoystick* joystick = nullptr;
};

TEST_F(Joystick, AppearsUnderTheThumbAndFollowsTheDrag) {
    EXPECT_FALSE(Shown());
    Down({200, 150});
    EXPECT_TRUE(Shown());
    EXPECT_EQ(joystick->Direction(), Vec2(0.0f));
    Vec2 base = joystick->background->ScreenPosition();
    EXPECT_NEAR(base.x, 200.0f, 1e-3f);
    EXPECT_NEAR(base.y, 150.0f, 1e-3f);

    struct Case {
        Vec2 finger;  ///< pixels from the touch-down point
        Vec2 direction;
    } cases[] = {{{30, 0}, {0.5f, 0}},  // 60 units of 120
                 {{0, -60}, {0, -1}},   // exactly the range
                 {{300, 0}, {1, 0}},    // far past it: length stays 1
                 {{-240, 180}, {-0.8f, 0.6f}}};
    // The cases share one press, and each offset counts from that press, not from the previous
    // case. The last one is 300 pixels long, or 600 units, and is cut to length 1 with its
    // direction kept: (-240, 180) / 300 = (-0.8, 0.6).
    for (const Case& c : cases) {
        MoveTo(Vec2(200, 150) + c.finger);
        Vec2 d = joystick->Direction();
        EXPECT_NEAR(d.x, c.direction.x, 1e-4f) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(d.y, c.direction.y, 1e-4f) << c.finger.x << "," << c.finger.y;
        EXPECT_LE(glm::length(d), 1.0f + 1e-5f);
        EXPECT_EQ(joystick->Horizontal(), d.x);
        EXPECT_EQ(joystick->Vertical(), d.y);
        // The knob sits at the clamped offset, in canvas units from the base.
        Vec2 knob = joystick->handle->anchoredPosition;
        EXPECT_NEAR(knob.x, c.direction.x * 120.0f, 1e-2f);
        EXPECT_NEAR(knob.y, c.direction.y * 120.0f, 1e-2f);
    }
}

TEST_F(Joystick, TinyPushStillSteers) {
    Down({200, 150});
    MoveTo({200.5f, 150.5f});
    Vec2 d = joystick->Direction();
    // Must hold before the normalize below, since a zero vector has no direction.
    ASSERT_GT(glm::length(d), 0.0f);
    Vec2 unit = glm::normalize(d);
    EXPECT_NEAR(unit.x, 0.7071f, 1e-3f);
    EXPECT_NEAR(unit.y, 0.7071f, 1e-3f);
}

TEST_F(Joystick, DeadZoneSwallowsShortPushes) {
    // 0.2 of the range is 24 units, or 12 pixels. Past it the value is not rescaled: 18 pixels
    // read 0.3, not (0.3 - 0.2) / 0.8 = 0.125.
    joystick->deadZone = 0.2f;
    Down({200, 150});
    MoveTo({206, 150});  // 12 units = 0.1
    EXPECT_EQ(joystick->Direction(), Vec2(0.0f));
    MoveTo({218, 150});  // 0.3
    EXPECT_NEAR(joystick->Horizontal(), 0.3f, 1e-4f);
}

TEST_F(Joystick, ReleaseHidesAndReadsZero) {
    Down({200, 150});
    MoveTo({260, 150});
    ASSERT_NEAR(joystick->Horizontal(), 1.0f, 1e-4f);
    Up({260, 150});
    EXPECT_FALSE(Shown());
    EXPECT_EQ(joystick->Direction(), Vec2(0.0f));
    EXPECT_FALSE(joystick->isHeld());
}

TEST_F(Joystick, HidingTheJoystickLetsGo) {
    Down({200, 150});
    MoveTo({260, 150});
    // The finger is still down here, so hiding the area has to clear the direction without a
    // release event.
    area->SetActive(false);
    EXPECT_EQ(joystick->Direction(), Vec2(0.0f));
    Up({260, 150});
    area->SetActive(true);
    EXPECT_FALSE(Shown());
    Down({100, 100});
    EXPECT_TRUE(joystick->isHeld()) << "takes a new touch once shown again";
}

TEST_F(Joystick, IgnoresTouchesOutsideItsAreaAndASecondFinger) {
    Down({200, 800});  // upper half
    EXPECT_FALSE(joystick->isHeld());
    Up({200, 800});

    Down({200, 150}, 0);
    // This finger also lands inside the area, so it is ignored because finger 0 already holds the
    // joystick, not because of where it is.
    Down({400, 150}, 1);
    MoveTo({460, 150}, 1);
    EXPECT_EQ(joystick->fingerId(), 0);
    EXPECT_EQ(joystick->Direction(), Vec2(0.0f));
    MoveTo({170, 150}, 0);
    EXPECT_NEAR(joystick->Horizontal(), -0.5f, 1e-4f);
}

}  // namespace
}  // namespace siphon
