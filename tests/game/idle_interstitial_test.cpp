/*
 * Checks the two sources of interstitials for an idle player: the kit's KovoInterstitialOnIdle,
 * with its countdown and configuration, and the level's IdleChecker. The tests start a planet,
 * make the scripted backend ready, step frames and read which placements were shown. Both sources
 * write to the same list, so they are told apart by placement name. Time passes only by stepping
 * frames, and a shown advertisement stays open until the test finishes it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Text.h"
#include "game/core/IdleChecker.h"
#include "game/publisher/KovoInterOnIdleIndicatorController.h"
#include "game/publisher/KovoInterstitialOnIdle.h"
#include "tests/game/game_test_helpers.h"

namespace siphon {
namespace {

using test::Frames;
using test::GameTest;

class IdleInterstitialTest : public GameTest {
  protected:
    IdleInterstitialTest() { idleInterstitials = true; }
    void TearDown() override {
        // Input is static and outlives the application, so it is cleared here to keep a touch from
        // reaching the next test.
        Input::Reset();
        GameTest::TearDown();
    }
    static KovoInterstitialOnIdle& Idle() { return *KovoInterstitialOnIdle::Instance(); }
    /// Steps until the idle count reaches `seconds` (or something resets it).
    void IdleUntil(float seconds) {
        // The guard ends the loop when the count keeps being reset or never runs, so a failure
        // shows in the checks that follow and not as a hang.
        for (int guard = 0; guard < 100000 && Idle().IdleTime() < seconds; ++guard)
            app().StepFrames(1);
    }
    int IdleShown() const {
        int n = 0;
        for (const std::string& at : Ads().interstitialsShown) n += at == "KovoIdle";
        return n;
    }
    // The finger is down for exactly one frame; the reset afterwards clears it without feeding a
    // touch up.
    void Touch() {
        Input::FeedTouchDown(0, {270.0f, 400.0f});
        app().StepFrames(1);
        Input::Reset();
    }
};

TEST_F(IdleInterstitialTest, TenIdleSecondsShowTheKitInterstitialAndATouchRestartsTheWait) {
    StartOnPlanet();
    ASSERT_NE(KovoInterstitialOnIdle::Instance(), nullptr);
    EXPECT_EQ(Idle().InterstitialOnIdleTime(), 10);  // as the kit's settings give it
    EXPECT_EQ(Idle().IdleInterCountdown(), 3);
    Idle().ReadConfig("{}");  // the defaults: 10 s, no countdown
    EXPECT_EQ(Idle().IdleInterCountdown(), 0);
    // Nothing ready: nothing counts. (Kept short: from 30 s on the level's
    // own idle request may take the interstitial.)
    app().StepFrames(Frames(3.0f));
    EXPECT_EQ(IdleShown(), 0);
    EXPECT_EQ(Idle().IdleTime(), 0.0f);

    Ads().interstitialReady = true;
    app().StepFrames(1);
    IdleUntil(9.9f);
    EXPECT_EQ(IdleShown(), 0);
    Touch();
    // Not compared with zero, since a few frames may already count again after the touch.
    EXPECT_LT(Idle().IdleTime(), 0.05f);
    // Counted from the touch, this stops at about 9.8 s; the 0.3 s after it carries the wait past
    // 10 s.
    app().StepFrames(Frames(9.8f));
    EXPECT_EQ(IdleShown(), 0);
    app().StepFrames(Frames(0.3f));
    EXPECT_EQ(IdleShown(), 1);

    // Nothing counts while it shows; it starts over once it closes.
    EXPECT_FALSE(Idle().IsActive());
    // Longer than the whole wait, so a count that ran on behind the open interstitial would show a
    // second one.
    app().StepFrames(Frames(12.0f));
    EXPECT_EQ(IdleShown(), 1);
    ASSERT_TRUE(Ads().FinishInterstitial());
    EXPECT_TRUE(Idle().IsActive());
    app().StepFrames(Frames(10.1f));
    EXPECT_EQ(IdleShown(), 2);
}

TEST_F(IdleInterstitialTest, TheCountdownShowsTheSecondsLeftInItsLastSeconds) {
    StartOnPlanet();
    Idle().ReadConfig(R"({"interstitialOnIdleTime": 10, "idleInterCountdown": 3})");
    auto* indicator = dynamic_cast<KovoInterOnIdleIndicatorController*>(Idle().Indicator());
    ASSERT_NE(indicator, nullptr);
    Ads().interstitialReady = true;
    app().StepFrames(1);

    // With a wait of 10 s and a countdown of 3 s the indicator is due at 7 s, so just before that
    // it is still hidden.
    IdleUntil(6.9f);
    EXPECT_FALSE(indicator->gameObject()->activeSelf());
    struct Step {
        float idle;
        const char* label;
    };
    // With about 2.5 s left the label reads 2, with 1.5 s it reads 1, and with 0.5 s it still
    // reads 1 and not 0.
    for (const Step& s : {Step{7.5f, "2"}, Step{8.5f, "1"}, Step{9.5f, "1"}}) {
        IdleUntil(s.idle);
        SCOPED_TRACE(s.idle);
        EXPECT_TRUE(indicator->gameObject()->activeSelf());
        EXPECT_EQ(indicator->indicatorValue->text, s.label);
        EXPECT_EQ(IdleShown(), 0);
    }
    // A touch hides it and starts over.
    Touch();
    EXPECT_FALSE(indicator->gameObject()->activeSelf());
    EXPECT_TRUE(indicator->indicatorValue->text.empty());
    app().StepFrames(Frames(10.1f));
    EXPECT_EQ(IdleShown(), 1);
    EXPECT_FALSE(indicator->gameObject()->activeSelf());
}

TEST_F(IdleInterstitialTest, ConfigurationKeepsGoodValuesAndNegativeOnesKeepThePrevious) {
    StartOnPlanet();
    struct Case {
        const char* json;
        int idleTime;
        int countdown;
        bool active;
    };
    // The order matters, because each row starts from what the row before left. The -1 row keeps
    // the 20 and 4 of the first row, and the two unusable texts keep the 10 and 2 of the third. In
    // the last row a wait of 0 switches the feature off, and the missing countdown falls back to
    // 0.
    const std::vector<Case> cases = {
        {R"({"interstitialOnIdleTime": 20, "idleInterCountdown": 4})", 20, 4, true},
        {R"({"interstitialOnIdleTime": -1, "idleInterCountdown": -1})", 20, 4, true},
        {R"({"idleInterCountdown": 2})", 10, 2, true},  // a missing key reads as its default
        {"not json", 10, 2, true},
        {"[1, 2]", 10, 2, true},
        {R"({"interstitialOnIdleTime": 0})", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Idle().ReadConfig(c.json);
        EXPECT_EQ(Idle().InterstitialOnIdleTime(), c.idleTime);
        EXPECT_EQ(Idle().IdleInterCountdown(), c.countdown);
        EXPECT_EQ(Idle().IsActive(), c.active);
    }
    // Opened after the table, so the complaints about its unusable rows cannot satisfy the check.
    LogCapture log;
    Idle().ReadConfig("{");
    EXPECT_TRUE(log.Contains("KovoInterstitialOnIdle::ReadConfig: params don't exist in config={"));
    // Switched off: no interstitial however long the player waits.
    Ads().interstitialReady = true;
    app().StepFrames(Frames(15.0f));
    EXPECT_EQ(IdleShown(), 0);
}

TEST_F(IdleInterstitialTest, AKitVideoPausesTheCount) {
    StartOnPlanet();
    Ads().interstitialReady = true;
    Ads().rewardedReady = true;
    app().StepFrames(1);
    IdleUntil(5.0f);
    KovoRewardedAds::Show("test", {});
    EXPECT_FALSE(Idle().IsActive());
    // The 5 s already counted plus these 12 would pass the 10 s limit if the video did not stop
    // the count.
    app().StepFrames(Frames(12.0f));
    EXPECT_EQ(IdleShown(), 0);
    ASSERT_TRUE(Ads().FinishRewarded(true));
    EXPECT_TRUE(Idle().IsActive());
    // Closing the video starts the wait from zero; it does not resume at 5 s.
    EXPECT_EQ(Idle().IdleTime(), 0.0f);
}

TEST_F(IdleInterstitialTest, IdleCheckerAsksAtOnceThenEightSecondsAfterTheLastMovement) {
    // Only the start scene is loaded here, so the configuration and the ready interstitial are in
    // place before the planet's first frame.
    StartGame();
    app().StepFrames(1);
    Idle().ReadConfig(R"({"interstitialOnIdleTime": 0})");  // only the level's checker asks
    Core().SetInterstitialReady();
    Ads().interstitialReady = true;
    auto playerIdle = [] {
        int n = 0;
        for (const std::string& at : Ads().interstitialsShown) n += at == "playerIdle";
        return n;
    };
    app().StepFrames(Frames(0.9f));  // the planet's first idle frame asks at once
    EXPECT_EQ(playerIdle(), 1);
    ASSERT_TRUE(Ads().FinishInterstitial());

    auto* checker = FindObjectOfType<IdleChecker>();
    ASSERT_NE(checker, nullptr);
    FloatingJoystick* stick = checker->joystick.Get();
    ASSERT_NE(stick, nullptr);
    // The stick is driven directly, without the UI's routing: pressed, pulled 100 units to the
    // right and held for 2 s.
    ASSERT_TRUE(stick->OnPointerDown(0, {270.0f, 300.0f}));
    stick->OnDrag(0, {370.0f, 300.0f});
    app().StepFrames(Frames(2.0f));
    stick->OnPointerUp(0);
    const float released = Time::time;
    // The wait runs from the release: 7.8 s is too early, and 0.4 s more passes the 8 s.
    app().StepFrames(Frames(7.8f));
    EXPECT_EQ(playerIdle(), 1);
    app().StepFrames(Frames(0.4f));
    EXPECT_EQ(playerIdle(), 2);
    // Asking moves the stamp 30 s ahead: the request came 8 s after the release, so the next is
    // due 38 s after it. The tolerance covers whole frames.
    EXPECT_NEAR(checker->timeStamp, released + 8.0f + 30.0f, 0.1f);
}

}  // namespace
}  // namespace siphon
