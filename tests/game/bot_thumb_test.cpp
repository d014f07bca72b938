// The bot's thumb goes through Input and the event system, as a finger does.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/RectTransform.h"
#include "game/bot/BotThumb.h"
#include "tests/engine/ui_test_helpers.h"

namespace siphon {
namespace {

class BotThumbTest : public test::UiTest {
  protected:
    BotThumbTest() : UiTest(540, 960) {
        canvas = test::MakeCanvas();
        joystick = test::MakeBox(canvas, "JoystickArea", {0, 0}, {1080, 1000})
                       ->AddComponent<FloatingJoystick>();
    }
    void ThumbFrames(int n) {
        for (int i = 0; i < n; ++i) Frame([this] { thumb.Feed(joystick); });
    }

    GameObject* canvas = nullptr;
    FloatingJoystick* joystick = nullptr;
    BotThumb thumb;
};

TEST_F(BotThumbTest, SteersTheJoystickAndLetsGo) {
    struct Case {
        Vec2 dir;
        Vec2 expected;
    };
    for (const Case& c :
         {Case{{1, 0}, {1, 0}}, Case{{0, -3}, {0, -1}}, Case{{-1, 1}, {-0.707f, 0.707f}}}) {
        thumb.Steer(c.dir);
        ThumbFrames(3);
        ASSERT_TRUE(joystick->isHeld());
        EXPECT_NEAR(joystick->Direction().x, c.expected.x, 0.02f) << c.dir.x << "," << c.dir.y;
        EXPECT_NEAR(joystick->Direction().y, c.expected.y, 0.02f) << c.dir.x << "," << c.dir.y;
    }
    thumb.Release();
    ThumbFrames(1);
    EXPECT_FALSE(joystick->isHeld());
    EXPECT_EQ(joystick->Direction(), Vec2(0.0f));
}

TEST_F(BotThumbTest, AButtonOverTheMiddleOfTheAreaIsNeitherPressedNorInTheWay) {
    // A button in front of the area's middle, where the thumb would go first
    // (canvas units are screen pixels times two here).
    Button* button = test::MakeButton(canvas, "Bomb", {390, 300}, {300, 300});
    test::ClickCounter clicks;
    clicks.Watch(button);
    thumb.Steer({0, 1});
    ThumbFrames(3);
    thumb.Release();
    ThumbFrames(2);
    EXPECT_EQ(clicks.clicks, 0);
    thumb.Steer({0, 1});
    ThumbFrames(3);
    EXPECT_GT(joystick->Direction().y, 0.9f);
}

TEST_F(BotThumbTest, GoesDownBelowTheCharacterNotOnIt) {
    // The character's screen point, each time somewhere else on the joystick's area.
    for (Vec2 character : {Vec2(270, 430), Vec2(150, 300), Vec2(400, 520)}) {
        thumb.SetCharacter(character);
        thumb.Steer({0, 1});
        ThumbFrames(3);
        ASSERT_TRUE(joystick->isHeld());
        const Vec2 at = thumb.pressedAt();
        EXPECT_LT(at.y, character.y - 100.0f) << "pressed at " << at.x << "," << at.y;
        EXPECT_NEAR(at.x, character.x, 60.0f);
        thumb.Release();
        ThumbFrames(1);
    }
}

TEST_F(BotThumbTest, TapsClickOnlyButtonsThatTakeThem) {
    Button* open = test::MakeButton(canvas, "Buy", {100, 1400}, {400, 200});
    Button* locked = test::MakeButton(canvas, "BuyLocked", {600, 1400}, {400, 200});
    locked->interactable = false;
    test::ClickCounter openClicks, lockedClicks;
    openClicks.Watch(open);
    lockedClicks.Watch(locked);

    thumb.Steer({1, 0});
    ThumbFrames(3);
    ThumbFrames(1);  // the rects are laid out
    thumb.Tap(open->GetComponent<RectTransform>()->ScreenRect().center());
    ThumbFrames(3);  // off the joystick, down on the button, up
    EXPECT_EQ(openClicks.clicks, 1);
    EXPECT_FALSE(joystick->isHeld()) << "the finger left the joystick to tap";
    thumb.Tap(locked->GetComponent<RectTransform>()->ScreenRect().center());
    ThumbFrames(2);
    EXPECT_EQ(lockedClicks.clicks, 0);
}

}  // namespace
}  // namespace siphon
