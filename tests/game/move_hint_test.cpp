/*
 * Checks that the movement hint stays up until the player first drags the joystick, and that the
 * preference then keeps it away. The fixture adds a fake platform, physics and the UI's event
 * system to the game application, so a drag takes the full path from touch to player.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PrefKeys.h"
#include "game/player/MoveHint.h"
#include "game/player/PlayerCtrl.h"
#include "tests/engine/ui_test_helpers.h"
#include "tests/game/game_test_helpers.h"

namespace siphon {
namespace {

class MoveHintTest : public test::GameTest {
  protected:
    void SetUp() override {
        // Must come first: it opens the preferences and creates the application that the services
        // are added to.
        GameTest::SetUp();
        // Touches reach the joystick as in the game: the platform, then the UI's routing.
        platform_ = app().AddService(std::make_unique<test::FakePlatform>());
        app().AddService(std::make_unique<PhysicsWorld>());
        app().AddService(std::make_unique<EventSystem>());
    }
    void Frame(std::function<void()> feed) {
        platform_->feed = std::move(feed);
        app().StepFrames(1);
    }
    // Borrowed: the application owns the service, so the pointer is good only until TearDown.
    test::FakePlatform* platform_ = nullptr;
    static MoveHint* Hint() { return FindObjectOfType<MoveHint>(true); }
};

TEST_F(MoveHintTest, ShownOnAFirstRunUntilTheFirstDragMovesThePlayer) {
    StartOnPlanet();
    ASSERT_NE(Hint(), nullptr);
    app().StepFrames(120);  // standing still keeps it
    EXPECT_TRUE(Hint()->Hint->activeSelf());
    EXPECT_EQ(prefs::kMoveHint.Get(), 0);

    // A thumb on the joystick's area, away from the buttons.
    auto* joystick = FindObjectOfType<FloatingJoystick>();
    ASSERT_NE(joystick, nullptr);
    const Rect area = joystick->GetComponent<RectTransform>()->ScreenRect();
    const Vec2 start = area.min + area.size() * Vec2(0.5f, 0.4f);
    // Makes sure the touch really lands on the joystick; a button on top would take it and the
    // drag would move nobody.
    ASSERT_EQ(EventSystem::Raycast(start).joystick, joystick);
    Frame([=] { Input::FeedTouchDown(0, start); });
    // The thumb goes to one point 120 units away and is held there for 20 frames, which gives the
    // player time to move.
    for (int frame = 0; frame < 20; ++frame)
        Frame([=] { Input::FeedTouchMove(0, start + Vec2(0.0f, 120.0f)); });
    Frame([=] { Input::FeedTouchUp(0, start + Vec2(0.0f, 120.0f)); });
    EXPECT_FALSE(Hint()->Hint->activeSelf());
    EXPECT_EQ(prefs::kMoveHint.Get(), 1);
}

TEST_F(MoveHintTest, APlayerWhoMovedBeforeSeesNoHint) {
    // Set before the planet starts, and after SetUp has opened this test's own preference store.
    prefs::kMoveHint.Set(1);
    StartOnPlanet();
    ASSERT_NE(Hint(), nullptr);
    EXPECT_FALSE(Hint()->Hint->activeSelf());
}

}  // namespace
}  // namespace siphon
