/*
 * Feeds touches and mouse events to a canvas and checks which button or joystick receives them.
 * The fixture places one button, and a ClickCounter records its clicks; tests then press, move and
 * release at points given in pixels. They cover when a press becomes a click, what cancels it,
 * which of several overlapping elements takes it, and what is left for the joystick.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui_test_helpers.h"

namespace siphon {
namespace {

using test::ClickCounter;
using test::MakeBox;
using test::MakeButton;
using test::MakeCanvas;
using test::UiTest;

class Buttons : public UiTest {
  protected:
    Buttons() : UiTest(540, 960) {}  // canvas scale 0.5: pixels are half of canvas units

    void SetUp() override {
        canvas = MakeCanvas();
        // (200,400)-(600,600) canvas units = (100,200)-(300,300) pixels.
        button = MakeButton(canvas, "Play", {200, 400}, {400, 200});
        counter.Watch(button);
    }

    GameObject* canvas = nullptr;
    Button* button = nullptr;
    ClickCounter counter;
    // Both points are in pixels. This one is the middle of the button; the other, at x = 400, lies
    // past its right edge at 300.
    const Vec2 inside{200, 250};
    const Vec2 outside{400, 250};
};

TEST_F(Buttons, TapInsideClicksOnceAndLooksPressedWhileHeld) {
    Down(inside);
    EXPECT_EQ(counter.clicks, 0) << "a click needs the finger to come up";
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(button->state(), ButtonState::Pressed);
    EXPECT_EQ(button->TintFor(true), button->pressedColor);
    Up(inside);
    EXPECT_EQ(counter.clicks, 1);
    EXPECT_EQ(button->state(), ButtonState::Normal);
    // A further frame without input must not repeat the click.
    Frame();
    EXPECT_EQ(counter.clicks, 1);
}

TEST_F(Buttons, MouseClicksLikeAFinger) {
    // Press and release are fed in separate frames, so the button sees the held state in between.
    Frame([&] { Input::FeedMouseButton(0, true, inside); });
    Frame([&] { Input::FeedMouseButton(0, false, inside); });
    EXPECT_EQ(counter.clicks, 1);
}

TEST_F(Buttons, NoClickWhenOutsideHiddenDisabledOrLocked) {
    struct Case {
        const char* what;
        std::function<void()> setup;
        Vec2 down, up;
    } cases[] = {
        {"outside", [] {}, outside, outside},
        {"slid off before release", [] {}, inside, outside},
        {"object hidden", [this] { button->gameObject()->SetActive(false); }, inside, inside},
        {"parent hidden", [this] { canvas->SetActive(false); }, inside, inside},
        {"component disabled", [this] { button->SetEnabled(false); }, inside, inside},
        {"not interactable", [this] { button->interactable = false; }, inside, inside},
        {"group locked", [this] { canvas->AddComponent<CanvasGroup>()->interactable = false; },
         inside, inside},
    };
    for (const Case& c : cases) {
        // Undoes whatever the previous case switched off. Without this, a later case would pass
        // because of an earlier one's setup.
        canvas->SetActive(true);
        button->gameObject()->SetActive(true);
        button->SetEnabled(true);
        button->interactable = true;
        // The group has to be gone at once, since the next press follows in this same pass.
        if (auto* group = canvas->GetComponent<CanvasGroup>()) DestroyImmediate(group);
        counter.clicks = 0;

        c.setup();
        Down(c.down);
        MoveTo(c.up);
        Up(c.up);
        EXPECT_EQ(counter.clicks, 0) << c.what;
    }
}

TEST_F(Buttons, BecomingNonInteractableWhileHeldCancelsTheClick) {
    Down(inside);
    // Changed between press and release, so the button must check again when the finger comes up.
    button->interactable = false;
    Up(inside);
    EXPECT_EQ(counter.clicks, 0);
    EXPECT_EQ(button->state(), ButtonState::Disabled);
}

TEST_F(Buttons, FrontMostOfOverlappingButtonsWins) {
    // A later sibling draws over the first button, and so takes the touch.
    Button* front = MakeButton(canvas, "Front", {300, 450}, {400, 200});
    ClickCounter frontCounter;
    frontCounter.Watch(front);
    // The second button covers (150,225)-(350,325) in pixels, so this point lies on both.
    Tap({200, 250});
    EXPECT_EQ(frontCounter.clicks, 1);
    EXPECT_EQ(counter.clicks, 0);

    // Between canvases the higher sort order is in front, whichever was made first.
    GameObject* overlay = MakeCanvas("Overlay", 5);
    Button* top = MakeButton(overlay, "Top", {0, 0}, {1080, 1920});
    ClickCounter topCounter;
    topCounter.Watch(top);
    // Still below the overlay's 5, so the overlay keeps the touch until its own order drops to 0.
    canvas->GetComponent<Canvas>()->sortOrder = 1;
    Tap({200, 250});
    EXPECT_EQ(topCounter.clicks, 1);
    EXPECT_EQ(frontCounter.clicks, 1);
    overlay->GetComponent<Canvas>()->sortOrder = 0;
    Tap({200, 250});
    EXPECT_EQ(frontCounter.clicks, 2);
}

TEST_F(Buttons, PanelInFrontBlocksAndALabelOnTheButtonDoesNot) {
    // The label covers the whole button, so the tap cannot reach the button around it.
    GameObject* label = MakeBox(button->gameObject(), "Label", {0, 0}, {400, 200});
    label->AddComponent<Text>()->text = "Play";
    Tap(inside);
    EXPECT_EQ(counter.clicks, 1) << "labels let touches through";

    GameObject* panel = MakeBox(canvas, "Popup", {0, 0}, {1080, 1920});
    panel->AddComponent<Image>()->color = colors::kClear;  // invisible, still blocks
    Tap(inside);
    EXPECT_EQ(counter.clicks, 1);
    EXPECT_TRUE(EventSystem::IsPointerOverUI(inside));

    // The same panel stays in place, and the tap now passes through it to the button.
    panel->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Tap(inside);
    EXPECT_EQ(counter.clicks, 2);
}

TEST_F(Buttons, ListenersMayRemoveThemselvesWhileClicked) {
    int once = 0;
    int id = 0;
    // The listener captures id by reference because its value is known only after AddListener
    // returns.
    id = button->onClick.AddListener([&] {
        ++once;
        button->onClick.RemoveListener(id);
    });
    Tap(inside);
    Tap(inside);
    EXPECT_EQ(once, 1);
    // The fixture's counter must get both clicks even though the listener list shrank during the
    // first.
    EXPECT_EQ(counter.clicks, 2);
}

TEST_F(Buttons, JoystickTakesOnlyTouchesThatNoButtonClaims) {
    // In pixels this spans (0,0)-(540,480), so both test points lie inside the joystick area.
    GameObject* area = MakeBox(canvas, "JoystickArea", {0, 0}, {1080, 960});
    area->transform().SetAsFirstSibling();  // behind the button
    auto* joystick = area->AddComponent<FloatingJoystick>();

    Down(inside);
    EXPECT_FALSE(joystick->isHeld()) << "the button claimed it";
    EXPECT_TRUE(events->IsClaimedByUI(0));
    // Sixty pixels to the right is x = 260, still on the button; the touch stays with the button
    // that took the press.
    MoveTo(inside + Vec2(60, 0));
    EXPECT_EQ(joystick->Direction(), Vec2(0.0f));
    Up(inside + Vec2(60, 0));

    Down(outside);
    EXPECT_TRUE(joystick->isHeld());
    // The joystick holds the touch, yet it does not count as claimed by the UI.
    EXPECT_FALSE(events->IsClaimedByUI(0));
    EXPECT_FALSE(EventSystem::IsPointerOverUI(outside)) << "the joystick area is play field";
    EXPECT_TRUE(EventSystem::IsPointerOverUI(inside));
    Up(outside);
    EXPECT_FALSE(joystick->isHeld());
}

}  // namespace
}  // namespace siphon
