// The level-complete coin panel, the coin burst and the cash bonus on a real
// planet: what each pays, when, and what the player sees and can do after.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/player/PlayerCtrl.h"
#include "game/selling/Gears.h"
#include "game/ui/BonusCashButton.h"
#include "game/ui/BonusCashTimer.h"
#include "game/ui/CoinBurst.h"
#include "game/ui/CoinPanel.h"
#include "game/ui/GameCanvas.h"
#include "game/ui/UICoin.h"
#include "tests/engine/ui_test_helpers.h"
#include "tests/game/game_test_helpers.h"

namespace siphon {
namespace {

using test::Frames;

// Tests act through screen positions instead of calling the buttons, so a button that is hidden or
// covered makes a test fail. A few tests call a component directly where the touch is not the
// subject.
class CoinRewardsTest : public test::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // Touches reach the joystick and the buttons as in the game.
        platform_ = app().AddService(std::make_unique<test::FakePlatform>());
        // The services go in before StartOnPlanet, so they are in place when the level's objects
        // appear and run their first frames.
        app().AddService(std::make_unique<PhysicsWorld>());
        app().AddService(std::make_unique<EventSystem>());
        StartOnPlanet();
    }
    void Frame(std::function<void()> feed = nullptr) {
        // Each call replaces the feed, so a touch is fed for one frame only; a plain Frame()
        // stores an empty function and feeds nothing.
        platform_->feed = std::move(feed);
        app().StepFrames(1);
    }
    void Tap(Vec2 at) {
        // Press and release get a frame each, so the press is seen before the release. The point
        // is captured by value because the feed runs later, inside StepFrames.
        Frame([=] { Input::FeedTouchDown(3, at); });
        Frame([=] { Input::FeedTouchUp(3, at); });
    }
    static Vec2 Centre(const GameObject* o) {
        return o->GetComponent<RectTransform>()->ScreenRect().center();
    }
    static GameCanvas& Canvas() { return *Level().gameCanvas; }
    static CoinPanel& Panel() { return *Canvas().CoinPanel->GetComponent<CoinPanel>(); }
    static GameObject* PanelButton(const char* name) {
        return Panel().Buttons->transform().Find(name)->gameObject();
    }
    static GameObject* Stick() { return Level().player->joystick->gameObject(); }
    // The next piece dug earns the third star.
    void EarnThirdStar() {
        Level().CollectedOres = 97;
        Level().TotalOres = 100;
        Level().SpawnOre(2, Vec3(0.0f), false);
        Frame();  // the panel's first frame: the strip starts
    }
    // Steps until the strip shows multiplier m, away from a slot's edge.
    void SpinTo(int m) {
        // The search stops after 120 frames, so a strip that never shows m ends in the failed
        // assertion below instead of an endless loop. The extra frame moves on from the edge where
        // the value has just changed.
        for (int i = 0; i < 120 && Panel().multi() != m; ++i) Frame();
        Frame();
        ASSERT_EQ(Panel().multi(), m);
    }
    float StripY() const { return Panel().Spin->anchoredPosition.y; }

    test::FakePlatform* platform_ = nullptr;
};

TEST_F(CoinRewardsTest, AWatchedVideoPaysTheMultiplierShowingAndTheStripSettlesOnIt) {
    struct Case {
        int multiplier;
        float settledAt;  // canvas units: one slot per 112.5, in the order 2, 3, 4, 1
    };
    // The resting places follow from the slot order: 3 is the second slot, 2 x 112.5 = 225, and 1
    // is the last, 4 x 112.5 = 450.
    for (Case c : {Case{2, 112.5f}, Case{3, 225.0f}, Case{4, 337.5f}, Case{1, 450.0f}}) {
        SCOPED_TRACE(c.multiplier);
        EarnThirdStar();
        ASSERT_TRUE(Canvas().CoinPanel->activeSelf());
        EXPECT_FALSE(Stick()->activeSelf()) << "the panel holds the joystick";
        SpinTo(c.multiplier);
        // Read after the spin and before the tap, so the difference is the payout alone: the base
        // reward of 2 times the multiplier, for example 8 coins for 4.
        const int coins = Level().Coins();
        // Readiness has to be set before the tap, because a request without a ready video grants
        // nothing. The tap only opens the video; the coins come once FinishRewarded(true) reports
        // it as watched.
        Ads().rewardedReady = true;
        Tap(Centre(PanelButton("Multiply")));
        ASSERT_TRUE(Ads().rewardedOpen());
        Ads().FinishRewarded(true);
        EXPECT_EQ(Level().Coins() - coins, 2 * c.multiplier);
        // The strip takes kSettleSeconds to reach its slot, so its position is compared only after
        // that many frames.
        for (int i = 0; i < Frames(CoinPanel::kSettleSeconds); ++i) Frame();
        EXPECT_FLOAT_EQ(StripY(), c.settledAt);
        EXPECT_FALSE(Panel().Buttons->activeSelf()) << "nothing more to choose";
        // Restarting the fixture by hand gives each multiplier a fresh level and an unpaid panel.
        // The last SetUp leaves a running app for the framework's own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(CoinRewardsTest, TheBaseRewardPaysOnceAndStopsTheStripWhereItIs) {
    EarnThirdStar();
    SpinTo(3);
    const int coins = Level().Coins();
    Tap(Centre(PanelButton("Claim")));
    // Taken after the tap has stopped the strip. The last check compares with it to show that
    // neither the late grant nor thirty more frames move the strip again.
    const float stoppedAt = StripY();
    EXPECT_EQ(Level().Coins() - coins, 2);
    EXPECT_EQ(Panel().MRewardText->text, "2");
    // A video granted late (it was asked for before the tap) pays nothing more.
    Panel().MultiplyClear();
    Panel().Miss();
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(Level().Coins() - coins, 2);
    EXPECT_FLOAT_EQ(StripY(), stoppedAt);
}

TEST_F(CoinRewardsTest, ACancelledVideoLeavesThePanelSpinningWithTheBaseRewardOpen) {
    EarnThirdStar();
    const int coins = Level().Coins();
    Ads().rewardedReady = true;
    Tap(Centre(PanelButton("Multiply")));
    // A video that was not watched must leave the panel as it was: the strip moves on within one
    // frame, no coins have come, and Claim still pays its 2.
    Ads().FinishRewarded(false);
    const float before = StripY();
    Frame();
    EXPECT_NE(StripY(), before) << "still spinning";
    EXPECT_EQ(Level().Coins(), coins);
    Tap(Centre(PanelButton("Claim")));
    EXPECT_EQ(Level().Coins() - coins, 2);
}

TEST_F(CoinRewardsTest, ClosingThePanelGivesBackAJoystickThatSteers) {
    EarnThirdStar();
    Tap(Centre(PanelButton("Claim")));
    // The panel is checked ten frames before the delay is over and again twelve frames later,
    // which ties the closing to kCloseDelay within a few frames on either side.
    for (int i = 0; i < Frames(CoinPanel::kCloseDelay) - 10; ++i) Frame();
    EXPECT_TRUE(Canvas().CoinPanel->activeSelf()) << "it stays until it has shown what it paid";
    for (int i = 0; i < 12; ++i) Frame();
    EXPECT_FALSE(Canvas().CoinPanel->activeSelf());
    ASSERT_TRUE(Stick()->activeSelf());

    auto* joystick = Stick()->GetComponent<FloatingJoystick>();
    const Rect area = joystick->GetComponent<RectTransform>()->ScreenRect();
    const Vec2 start = area.min + area.size() * Vec2(0.5f, 0.4f);
    // Proves that nothing covers the joystick at the starting point; otherwise the drag below
    // would test whatever lies on top of it.
    ASSERT_EQ(EventSystem::Raycast(start).joystick, joystick);
    Frame([=] { Input::FeedTouchDown(0, start); });
    // Upwards is positive y, so dragging 120 up from the starting point must give a positive
    // Vertical().
    Frame([=] { Input::FeedTouchMove(0, start + Vec2(0.0f, 120.0f)); });
    EXPECT_GT(joystick->Vertical(), 0.5f);
    Frame([=] { Input::FeedTouchUp(0, start + Vec2(0.0f, 120.0f)); });
}

TEST_F(CoinRewardsTest, ABurstCoinWithoutSidewaysSpeedGoesUpFallsBackAndIsGoneBelowTheScreen) {
    GameObject* coin = GameObject::Create("Coin", &Canvas().transform());
    auto* rect = coin->AddComponent<RectTransform>();
    auto* flight = coin->AddComponent<UICoin>();
    rect->SetScreenPosition({270.0f, 300.0f});
    flight->Launch(0.0f, 40.0f);
    // The Ref turns false once the coin is destroyed, which the raw pointers cannot tell. The loop
    // therefore tests it before it touches rect again.
    Ref<GameObject> alive(coin);
    float highest = 300.0f;
    int frames = 0;
    for (; alive && frames < 600; ++frames) {
        const Vec2 at = rect->ScreenPosition();
        EXPECT_FLOAT_EQ(at.x, 270.0f);
        highest = std::max(highest, at.y);
        Frame();
    }
    EXPECT_FALSE(alive) << "destroyed once below the bottom edge";
    EXPECT_GT(highest, 340.0f) << "it rose before it fell";
}

TEST_F(CoinRewardsTest, TheBurstsTwentyCoinsFlyIntoTheCoinCounter) {
    auto* burst = dynamic_cast<CoinBurst*>(Canvas().coinBurst.component());
    ASSERT_NE(burst, nullptr);
    burst->Play();
    // Counts afresh on each call, since coins vanish from beneath the burst as they arrive.
    auto coins = [&] {
        return static_cast<int>(burst->gameObject()->GetComponentsInChildren<UICoin>().size());
    };
    EXPECT_EQ(coins(), CoinBurst::kCoins);
    int homing = 0;
    for (int i = 0; i < Frames(3.0f) && coins() > 0; ++i) {
        // Adds up over all coins and frames, so the sum says only whether any coin was ever
        // homing, not how many were.
        for (UICoin* c : burst->gameObject()->GetComponentsInChildren<UICoin>())
            homing += c->homing();
        Frame();
    }
    EXPECT_EQ(coins(), 0);
    EXPECT_GT(homing, 0) << "they turn towards the counter instead of falling off";
}

// ------------------------------------------------------------------ cash bonus

class CashBonusTest : public CoinRewardsTest {
  protected:
    // The true argument includes inactive objects. The offer and the timer take turns on the
    // screen, and the tests ask about each while it is hidden.
    static BonusCashButton* Offer() { return FindObjectOfType<BonusCashButton>(true); }
    static BonusCashTimer* Timer() { return FindObjectOfType<BonusCashTimer>(true); }
    static Gears* Conveyor() { return FindObjectOfType<Gears>(); }
};

TEST_F(CashBonusTest, TheTimerTellsMinutesAndSeconds) {
    struct Case {
        float left;
        const char* shown;
    };
    // Seconds are cut, not rounded: 299.98 has 299 whole seconds, 4 x 60 + 59, and shows 4:59. A
    // value just below zero must show 0:00 and no minus sign.
    for (Case c :
         {Case{299.98f, "4:59"}, Case{65.0f, "1:05"}, Case{9.0f, "0:09"}, Case{-0.01f, "0:00"}})
        EXPECT_EQ(BonusCashTimer::TimerText(c.left), c.shown) << c.left;
}

TEST_F(CashBonusTest, AWatchedVideoStartsFiveMinutesOfExtraBills) {
    ASSERT_TRUE(Offer() && Timer() && Conveyor());
    EXPECT_FALSE(Conveyor()->HasBonus);
    Ads().rewardedReady = true;
    Tap(Centre(Offer()->gameObject()));
    Ads().FinishRewarded(true);
    EXPECT_TRUE(Conveyor()->HasBonus);
    EXPECT_FALSE(Offer()->gameObject()->activeSelf());
    EXPECT_TRUE(Timer()->gameObject()->activeSelf());
    // The timer has already run for a moment, so slightly less than 300 seconds are left and the
    // text reads 4:59 rather than 5:00.
    EXPECT_EQ(Timer()->timerText->text, "4:59");
    EXPECT_NEAR(Core().BonusTimer, 300.0f, 0.1f);
}

TEST_F(CashBonusTest, HiddenWithTheGamePanelTheBonusWaitsAndGoesOnWhenShownAgain) {
    // Starts the bonus directly, without a video, since only the countdown matters here.
    Offer()->UseClear();
    for (int i = 0; i < Frames(10.0f); ++i) Frame();
    Canvas().ShowGamePanel(false);  // the museum shows over the planet
    for (int i = 0; i < Frames(30.0f); ++i) Frame();
    Canvas().ShowGamePanel(true);
    Frame();
    // Ten seconds and one frame have counted, leaving just under 290, shown as 4:49. Had the
    // thirty hidden seconds counted too, it would read 4:19.
    EXPECT_EQ(Timer()->timerText->text, "4:49");
    EXPECT_TRUE(Conveyor()->HasBonus);
    for (int i = 0; i < Frames(290.0f); ++i) Frame();
    EXPECT_FALSE(Conveyor()->HasBonus) << "it still runs out";
    EXPECT_TRUE(Offer()->gameObject()->activeSelf());
}

TEST_F(CashBonusTest, ARunningBonusCarriesIntoTheNextLevelAndRunsOut) {
    // The time left lives in the core, which outlasts the scene, so the new level can take the
    // bonus up from there.
    Core().BonusTimer = 120.0f;
    SceneManager::LoadScene(1);
    Frame();
    Frame();
    ASSERT_TRUE(Offer() && Timer() && Conveyor());
    EXPECT_TRUE(Conveyor()->HasBonus) << "the extra bills go on at once";
    EXPECT_FALSE(Offer()->gameObject()->activeSelf());
    EXPECT_EQ(Timer()->timerText->text, "1:59");

    for (int i = 0; i < Frames(120.0f); ++i) Frame();
    EXPECT_FALSE(Conveyor()->HasBonus);
    EXPECT_TRUE(Offer()->gameObject()->activeSelf()) << "offered again";
    EXPECT_FALSE(Timer()->gameObject()->activeSelf());
    EXPECT_LE(Core().BonusTimer, 0.0f);

    // Another load with the time used up must bring the offer back, not a new bonus.
    SceneManager::LoadScene(1);
    Frame();
    Frame();
    EXPECT_FALSE(Conveyor()->HasBonus);
    EXPECT_TRUE(Offer()->gameObject()->activeSelf());
}

}  // namespace
}  // namespace siphon
