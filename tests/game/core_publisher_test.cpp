/*
 * Checks the analytics log, the publisher settings parser, the date helpers and the game's
 * advertisement paths through their public calls. The log, parser and date tests compare exact
 * results for given input. The ad tests load the game's scenes under a fixed clock and step frames
 * until an ad opens, pays out or closes, while the cap test drives the house backend by itself
 * against unscaled time. Stepped frames replace waiting, so the order of the steps in a test is
 * its timeline.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "content/scenes/TunedAssets.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/DayClock.h"
#include "game/core/RewardGrants.h"
#include "game/publisher/AnalyticsLog.h"
#include "game/publisher/HouseAdPanel.h"
#include "game/publisher/HouseAdsBackend.h"
#include "game/publisher/PublisherSettings.h"
#include "tests/game/game_test_helpers.h"

namespace siphon {
namespace {

using test::Frames;
using test::GameTest;

TEST(AnalyticsLogTest, LinesKeepParameterOrderAndEscapeText) {
    // The expected line is a raw string, so its \" and \n are two-character JSON escapes, while
    // the event holds a real quote and a real newline. The parameters are deliberately not in
    // alphabetical order: a writer that sorted its keys would put itemDescription before world and
    // fail.
    AnalyticsEvent e{"shopPurchase",
                     {{"world", "Planet 2"}, {"itemID", 7}, {"itemDescription", "say \"hi\"\n"}}};
    EXPECT_EQ(
        AnalyticsLog::ToLine(e),
        R"({"event":"shopPurchase","params":{"world":"Planet 2","itemID":7,"itemDescription":"say \"hi\"\n"}})");
}

TEST(AnalyticsLogTest, AppendsOneLinePerEventAndKeepsABoundedRecord) {
    TempDataFolder folder;
    AnalyticsLog log;
    log.SetFile(folder / "analytics.jsonl");
    log.Record("a", {{"n", 1}});
    log.Record("b", {});
    // The file is read while the log is still alive, so a line has to have reached the disk by the
    // time Record returns.
    std::ifstream in(folder / "analytics.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{R"({"event":"a","params":{"n":1}})",
                                               R"({"event":"b","params":{}})"}));
    // Two events are held already, so this overfills the record by 12. The size must stop at the
    // cap and the early "a" must be among those dropped.
    for (std::size_t i = 0; i < AnalyticsLog::kKeptEvents + 10; ++i) log.Record("c", {});
    EXPECT_EQ(log.events().size(), AnalyticsLog::kKeptEvents);
    EXPECT_EQ(log.Count("a"), 0);
}

TEST(AnalyticsLogTest, AFolderThatCannotBeWrittenIsLoggedOnceAndRecordingGoesOn) {
    AnalyticsLog log;
    // Linux lets nobody create a directory under /proc, not even root, so the write fails whoever
    // runs the test.
    log.SetFile("/proc/siphon-no-such-dir/analytics.jsonl");
    LogCapture capture;
    log.Record("a", {});
    log.Record("b", {});
    // Two failed writes give one message, and the second event still counts in memory.
    EXPECT_EQ(capture.Count("Failed to write to"), 1);
    EXPECT_EQ(log.Count("b"), 1);
}

TEST(PublisherSettingsTest, ReadsConsentAndAddressesAndKeepsDefaultsForBadFields) {
    PublisherSettings s;
    std::string error;
    LogCapture log;
    // Bad fields fall back one by one: the number given for termsOfUseUrl leaves it empty with a
    // log line, and -1 seconds gives the default 3, while the good values beside them are still
    // taken. additionalConfig is kept as JSON text written anew, hence no space after its colon.
    ASSERT_TRUE(ParsePublisherSettings(
        R"({"consent": "PA", "privacyPolicyUrl": "https://a.example/p", "termsOfUseUrl": 5,
            "additionalConfig": {"interstitialOnIdleTime": 12},
            "house": {"interstitialSeconds": -1, "rewardedSeconds": 4}})",
        s, error));
    EXPECT_EQ(s.consent, ConsentState::PA);
    EXPECT_EQ(s.privacyPolicyUrl, "https://a.example/p");
    EXPECT_TRUE(s.termsOfUseUrl.empty());
    EXPECT_EQ(s.additionalConfig, R"({"interstitialOnIdleTime":12})");
    EXPECT_FLOAT_EQ(s.houseInterstitialSeconds, 3.0f);
    EXPECT_FLOAT_EQ(s.houseRewardedSeconds, 4.0f);
    EXPECT_TRUE(log.Contains("\"termsOfUseUrl\" has the wrong type"));

    PublisherSettings odd;
    // An unknown consent word does not fail the parse, but a document whose root is an array does.
    ASSERT_TRUE(ParsePublisherSettings(R"({"consent": "maybe"})", odd, error));
    EXPECT_EQ(odd.consent, ConsentState::UNKNOWN);
    EXPECT_FALSE(ParsePublisherSettings("[1]", odd, error));
}

TEST(DayClockTest, WrittenDatesReadBack) {
    const LocalDateTime t{2031, 12, 31, 23, 5, 9};
    EXPECT_EQ(FormatDateTime(t), "31-12-2031 23:05:09");
    EXPECT_EQ(ParseDateTime(FormatDateTime(t)), t);
    EXPECT_EQ(ParseDateTime("1-1-2000 00:00:00"), (LocalDateTime{2000, 1, 1, 0, 0, 0}));
    // Each string breaks one rule: empty, no time, a trailing space, 29 February outside a leap
    // year, month 13, hour 24, and a leading minus.
    for (const char* bad : {"", "1-1-2000", "1-1-2000 00:00:00 ", "29-2-2023 00:00:00",
                            "1-13-2000 00:00:00", "1-1-2000 24:00:00", "-1-1-2000 00:00:00"})
        EXPECT_FALSE(ParseDateTime(bad)) << bad;
    EXPECT_EQ(WholeDaysBetween({2024, 2, 28, 0, 0, 0}, {2024, 3, 1, 0, 0, 0}), 2);
    // Whole days are counted from elapsed time, not from calendar dates: 18:00 to the next
    // midnight is 6 hours, so the answer is 0 although the date changes.
    EXPECT_EQ(WholeDaysBetween({2024, 5, 10, 18, 0, 0}, {2024, 5, 11, 0, 0, 0}), 0);
    EXPECT_EQ(WholeDaysBetween({2024, 5, 12, 0, 0, 0}, {2024, 5, 10, 0, 0, 0}), -2);
    // Days on: over a leap day, a year's end, and back.
    EXPECT_EQ(DaysLater({2024, 2, 28, 9, 30, 5}, 2), (LocalDateTime{2024, 3, 1, 9, 30, 5}));
    EXPECT_EQ(DaysLater({2023, 12, 31, 23, 0, 0}, 1), (LocalDateTime{2024, 1, 1, 23, 0, 0}));
    EXPECT_EQ(DaysLater({2024, 3, 1, 0, 0, 0}, -1), (LocalDateTime{2024, 2, 29, 0, 0, 0}));
    EXPECT_EQ(DaysLater({2024, 5, 10, 9, 0, 0}, 0), (LocalDateTime{2024, 5, 10, 9, 0, 0}));
}

// Receives the reward through IPowerUp. It counts calls instead of setting a flag, so a reward
// granted twice would show as 2.
struct Pad : Behaviour, IPowerUp {
    int grants = 0;
    void ActivateClear() override { ++grants; }
};

// The house advertisements, as a desktop player meets them.
class HouseAdsTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        GameSetup setup;
        setup.headless = true;
        setup.adsMode = "house";
        // The clock is one fixed moment, so nothing that depends on the date can change with the
        // day the tests are run.
        RegisterGameScenes(setup, [] { return LocalDateTime{2024, 5, 10, 9, 0, 0}; });
        SceneManager::LoadScene(0);
        app().StepFrames(Frames(0.9f));
        panel = FindObjectOfType<HouseAdPanel>(true);
    }
    HouseAdPanel* panel = nullptr;
};

TEST_F(HouseAdsTest, AVideoWatchedToTheEndGrantsTheReward) {
    ASSERT_NE(panel, nullptr);
    auto* pad = GameObject::Create("Pad")->AddComponent<Pad>();
    Core().OnRewardedAdsButtonClicked("powerUp", pad->gameObject());
    EXPECT_TRUE(panel->busy());
    EXPECT_TRUE(panel->closeButton->activeSelf());
    // The two steps bracket the end of the video: nothing is paid after 4.5 s, and exactly one
    // grant has come by 5.5 s.
    app().StepFrames(Frames(4.5f));
    EXPECT_EQ(pad->grants, 0);
    app().StepFrames(Frames(1.0f));
    EXPECT_EQ(pad->grants, 1);
    EXPECT_FALSE(panel->busy());
    EXPECT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(HouseAdsTest, AVideoClosedEarlyCountsAsNotWatched) {
    auto* pad = GameObject::Create("Pad")->AddComponent<Pad>();
    Core().OnRewardedAdsButtonClicked("powerUp", pad->gameObject());
    app().StepFrames(Frames(1.0f));
    Button* close = panel->closeButton->GetComponent<Button>();
    ASSERT_TRUE(close->Click());
    EXPECT_EQ(pad->grants, 0);
    EXPECT_EQ(Analytics().Count("rvWatched"), 0);
    // Seven seconds in all is well past the point where a watched video pays, so a countdown that
    // outlived the close would be caught here.
    app().StepFrames(Frames(6.0f));
    EXPECT_EQ(pad->grants, 0);
}

TEST_F(HouseAdsTest, AnInterstitialClosesByItselfWhileTheGameIsPaused) {
    // One second past the three-minute warm-up, before which the house kit shows no interstitial.
    app().StepFrames(Frames(181.0f));
    Core().ShowInterstitials("baseExit");
    ASSERT_TRUE(panel->busy());
    EXPECT_FALSE(panel->closeButton->activeSelf());
    EXPECT_EQ(panel->body->text.find("baseExit"), std::string::npos)
        << "the placeholder names no location: " << panel->body->text;
    EXPECT_EQ(Time::timeScale, 0.0f);
    // With timeScale at 0 scaled time stands still, so the panel can only close if it counts
    // unscaled time.
    app().StepFrames(Frames(3.1f));
    EXPECT_FALSE(panel->busy());
    EXPECT_EQ(Time::timeScale, 1.0f);
}

// The house kit's cap at its edges, with the shipped settings: none in the
// first three minutes of a run, none within two minutes of the last one's
// close. The numbers are the design's, not read back from the settings.
TEST(HouseAdsCapTest, WarmUpAndGapHoldToTheirEdges) {
    constexpr float kWarmup = 180.0f, kGap = 120.0f, kEdge = 0.1f;
    const PublisherSettings& shipped = TunedPublisherSettings();
    EXPECT_FLOAT_EQ(shipped.houseInterstitialWarmupSeconds, kWarmup);
    EXPECT_FLOAT_EQ(shipped.houseInterstitialGapSeconds, kGap);
    const struct {
        const char* what;
        bool afterOne;  ///< measured from the close of a first interstitial
        float at;       ///< s from the run's start or from that close
        bool shown;
    } cases[] = {
        {"just inside the warm-up", false, kWarmup - kEdge, false},
        {"just after the warm-up", false, kWarmup + kEdge, true},
        {"just inside the gap", true, kGap - kEdge, false},
        {"just after the gap", true, kGap + kEdge, true},
    };
    for (const auto& c : cases) {
        // A fresh application and kit for each case, as elapsed time and the last close would
        // otherwise carry over. Measuring from 0 relies on the clock starting again here.
        Application app(true);
        HouseAdsBackend kit;
        kit.Setup(*GameObject::Create("Kit"), shipped);
        // Stops on the first frame at or past t, so it can overshoot by up to a frame. kEdge has
        // to stay larger than that, or a case meant to fall just inside a limit would land beyond
        // it.
        auto stepTo = [&](float t) {
            while (Time::unscaledTime < t) app.Step(Application::kHeadlessFrameTime);
        };
        float from = 0.0f;
        if (c.afterOne) {
            stepTo(kWarmup + kEdge);
            bool closed = false;
            ASSERT_TRUE(kit.ShowInterstitial("first", [&] { closed = true; })) << c.what;
            while (!closed) app.Step(Application::kHeadlessFrameTime);
            // The gap runs from the close, not from the opening. If the first ad closed at 183.1
            // s, the two gap cases would ask at 303.0 s and 303.2 s.
            from = Time::unscaledTime;
        }
        stepTo(from + c.at);
        EXPECT_EQ(kit.InterstitialReady(), c.shown) << c.what;
        EXPECT_EQ(kit.ShowInterstitial("gemCollected", [] {}), c.shown) << c.what;
    }
}

TEST_F(HouseAdsTest, TheBannerReportsItsHeight) {
    EXPECT_GT(Core().BannerHeight, 0);
}

TEST(NoAdsTest, NothingIsEverReadyAndContinueActionsStillRun) {
    TempDataFolder folder;
    PlayerPrefs::Open(folder / "prefs.db");
    Application app(true);
    GameSetup setup;
    setup.adsMode = "none";
    RegisterGameScenes(setup, [] { return LocalDateTime{2024, 5, 10, 9, 0, 0}; });
    SceneManager::LoadScene(0);
    app.StepFrames(Frames(31.0f));
    EXPECT_FALSE(KovoRewardedAds::IsReady());
    EXPECT_FALSE(KovoInterstitials::IsReady());
    bool continued = false;
    // Show returns false yet still runs the callback before returning; callers put their next step
    // in it, so dropping it would leave the game stuck.
    EXPECT_FALSE(KovoInterstitials::Show("levelEnd", [&] { continued = true; }));
    EXPECT_TRUE(continued);
    GameCore::Instance()->SetCur(3);
    GameCore::Instance()->LevelEnd();
    // With no ad to wait for, one frame has to be enough for LevelEnd to bring up the scene chosen
    // by SetCur.
    app.StepFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 3);
}

}  // namespace
}  // namespace siphon
