/*
 * Checks how the core turns the outcome of an advertisement into a grant, analytics events, sound
 * and game time. A test puts recording components on a target object, asks the core for a video
 * under a location name, then ends the video as watched or not and compares the journal with the
 * grant expected. Readiness must be set before the request, and the target has to live until the
 * result for a grant to reach it. Further tests cover the waiting time and the pause of
 * interstitials, the scene change at a level's end, and the content and order of the events.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Animation.h"
#include "game/core/RewardGrants.h"
#include "game/ui/GameCanvas.h"
#include "tests/game/game_test_helpers.h"

namespace siphon {
namespace {

using test::Frames;
using test::GameTest;

// Records which grant the core called.
struct Journal {
    // Kept in call order with nothing filtered out, so comparing the whole vector also catches a
    // second or an unwanted grant.
    std::vector<std::string> calls;
};

// The prefix in the entries tells this component's BonusLevelClear from the method of the same
// name in EveryOtherGrant, as both can sit on one target. The journal is not owned and must
// outlive the component.
struct RocketGrants : Behaviour, IRocketGrants {
    explicit RocketGrants(Journal* j) : journal(j) {}
    Journal* journal;
    void LoadLevelCleared() override { journal->calls.push_back("rocket.LoadLevelCleared"); }
    void BonusLevelClear() override { journal->calls.push_back("rocket.BonusLevelClear"); }
    void Bonus2LevelClear() override { journal->calls.push_back("rocket.Bonus2LevelClear"); }
    void DungeonLevelClear() override { journal->calls.push_back("rocket.DungeonLevelClear"); }
};

// Implements the seven remaining grant interfaces at once. A location that reached the wrong one,
// or several, would then leave a different journal instead of passing unnoticed.
struct EveryOtherGrant : Behaviour,
                         IBonusLevelClear,
                         IPowerUp,
                         IUseCleared,
                         IUpgradeAdClear,
                         IAdBuyClear,
                         IUseClear,
                         IMultiplyClear {
    explicit EveryOtherGrant(Journal* j) : journal(j) {}
    Journal* journal;
    void BonusLevelClear() override { journal->calls.push_back("BonusLevelClear"); }
    void ActivateClear() override { journal->calls.push_back("ActivateClear"); }
    void UseCleared() override { journal->calls.push_back("UseCleared"); }
    void UpgradeAdClear() override { journal->calls.push_back("UpgradeAdClear"); }
    void AdBuyClear() override { journal->calls.push_back("AdBuyClear"); }
    void UseClear() override { journal->calls.push_back("UseClear"); }
    void MultiplyClear() override { journal->calls.push_back("MultiplyClear"); }
};

class AdsTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        StartOnPlanet();
    }
    // Plays a rewarded video for `target` to its end (or not).
    void Watch(const std::string& location, GameObject* target, bool watched = true) {
        // Without this the core would only show its notice and no video would open, so tests of
        // that case call the core themselves.
        Ads().rewardedReady = true;
        Core().OnRewardedAdsButtonClicked(location, target);
        ASSERT_TRUE(Ads().rewardedOpen());
        EXPECT_EQ(AudioListener::volume(), 0.0f);  // muted while it plays
        // The volume has to be checked before this line, because the end of the video brings the
        // sound back.
        Ads().FinishRewarded(watched);
    }
};

TEST_F(AdsTest, GrantsGoByLocation) {
    // Each row names a location, whether the target also carries the rocket component, and the one
    // call expected; nullptr expects none. The side levels appear twice: with a rocket its own
    // method is called, without one BonusLevelClear of the other component.
    const struct {
        const char* location;
        bool withRocket;
        const char* grant;
    } cases[] = {
        {"previousLevel", true, "rocket.LoadLevelCleared"},
        {"playBonusLevel", true, "rocket.BonusLevelClear"},
        {"playBonusLevel", false, "BonusLevelClear"},
        {"playBonus2Level", true, "rocket.Bonus2LevelClear"},
        {"playBonus2Level", false, "BonusLevelClear"},
        {"playDungeonLevel", true, "rocket.DungeonLevelClear"},
        {"playDungeonLevel", false, "BonusLevelClear"},
        {"powerUp", false, "ActivateClear"},
        {"blackholeUsed", false, "UseCleared"},
        {"jetpackUsed", false, "UseCleared"},
        {"extraDynamiteUsed", false, "UseCleared"},
        {"droneUsed", false, "UseCleared"},
        {"playerUpgrade", false, "UpgradeAdClear"},
        {"skinsInShop", false, "AdBuyClear"},
        {"vaccuumInShop", false, "AdBuyClear"},
        {"vehicleInShop", false, "AdBuyClear"},
        {"extraPet", false, "AdBuyClear"},
        {"dailyQuestReset", false, "UseClear"},
        {"cashBonus", false, "UseClear"},
        {"goldCoinMultiplier", false, "MultiplyClear"},
        {"skinInShop", false, nullptr},  // the shop's impression name grants nothing
        {"previousLevel", false, nullptr},
    };
    for (const auto& c : cases) {
        Journal journal;
        GameObject* target = GameObject::Create("Target");
        // A rocket target gets both components, so a single journal entry shows that the rocket
        // was preferred and the other left alone.
        if (c.withRocket) target->AddComponent<RocketGrants>(&journal);
        target->AddComponent<EveryOtherGrant>(&journal);
        Watch(c.location, target);
        std::vector<std::string> expected;
        if (c.grant) expected.push_back(c.grant);
        EXPECT_EQ(journal.calls, expected) << c.location << (c.withRocket ? " (rocket)" : "");
        EXPECT_EQ(AudioListener::volume(), 1.0f) << c.location;
        // The components hold a plain pointer to this round's journal, so they have to go before
        // it leaves its scope.
        DestroyImmediate(target);
    }
}

TEST_F(AdsTest, WatchedVideoSendsItsEventsInOrder) {
    Journal journal;
    GameObject* pad = GameObject::Create("Pad");
    pad->AddComponent<EveryOtherGrant>(&journal);
    Watch("powerUp", pad);
    const AnalyticsEvent* clicked = Analytics().Last("rvClicked");
    ASSERT_NE(clicked, nullptr);
    // The click reports whether a video was ready; rvWatched below leaves adReady out.
    EXPECT_EQ(
        clicked->params,
        (ParamMap{
            {"location", "powerUp"}, {"adReady", 1}, {"lastMissionID", 1}, {"world", "Planet 1"}}));
    const AnalyticsEvent* watched = Analytics().Last("rvWatched");
    ASSERT_NE(watched, nullptr);
    EXPECT_EQ(watched->params,
              (ParamMap{{"location", "powerUp"}, {"lastMissionID", 1}, {"world", "Planet 1"}}));
    EXPECT_EQ(journal.calls, std::vector<std::string>{"ActivateClear"});
}

TEST_F(AdsTest, VideoClosedEarlyGrantsNothing) {
    Journal journal;
    GameObject* pad = GameObject::Create("Pad");
    pad->AddComponent<EveryOtherGrant>(&journal);
    // Capturing starts before the video, because the message is written while Watch runs.
    LogCapture log;
    Watch("powerUp", pad, false);
    EXPECT_TRUE(journal.calls.empty());
    // The click is reported when the video is asked for and the watching only when it ends, so
    // closing early leaves one event without the other.
    EXPECT_EQ(Analytics().Count("rvClicked"), 1);
    EXPECT_EQ(Analytics().Count("rvWatched"), 0);
    EXPECT_TRUE(log.Contains("Rewarded Ad Canceled"));
    EXPECT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(AdsTest, NoVideoReadyShowsTheNoticeAndGrantsNothing) {
    Journal journal;
    GameObject* pad = GameObject::Create("Pad");
    pad->AddComponent<EveryOtherGrant>(&journal);
    LogCapture log;
    Ads().rewardedReady = false;
    // Calls the core directly, because Watch makes a video ready and expects it to open.
    Core().OnRewardedAdsButtonClicked("powerUp", pad);
    EXPECT_TRUE(log.Contains("Ad Not Loaded"));
    ASSERT_TRUE(Level().NoADs);
    EXPECT_TRUE(Level().NoADs->isPlaying());
    EXPECT_TRUE(journal.calls.empty());
    // Index 1 of the variant is its int alternative, so adReady is stored as the number 0 and the
    // std::get below finds the right type.
    EXPECT_EQ(Analytics().Last("rvClicked")->params.Find("adReady")->index(), 1u);
    EXPECT_EQ(std::get<int>(*Analytics().Last("rvClicked")->params.Find("adReady")), 0);
    EXPECT_EQ(Analytics().Count("rvWatched"), 0);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(AdsTest, TargetGoneBeforeTheResultGetsNothing) {
    Journal journal;
    GameObject* pad = GameObject::Create("Pad");
    pad->AddComponent<EveryOtherGrant>(&journal);
    Ads().rewardedReady = true;
    Core().OnRewardedAdsButtonClicked("powerUp", pad);
    // Removes the target between the request and the result, a gap that Watch leaves no room for.
    // The core must then notice that the object is gone, grant nothing and still bring the sound
    // back.
    DestroyImmediate(pad);
    LogCapture log;
    Ads().FinishRewarded(true);
    EXPECT_TRUE(journal.calls.empty());
    EXPECT_TRUE(log.Contains("nothing granted"));
    EXPECT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(AdsTest, FreeGoldCoinAddsTenStoredCoins) {
    PlayerPrefs::SetInt("Coins", 0);
    // The balance in memory is the starting point, whatever the stored key says. The grant must
    // store the new total: with a balance of 5 the key would hold 15, not 10.
    const int before = Level().Coins();
    Watch("freeGoldCoin", Level().gameCanvas->gameObject());
    EXPECT_EQ(Level().Coins(), before + 10);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", -1), before + 10);
}

TEST_F(AdsTest, SecondRequestReplacesThePendingOne) {
    Journal first, second;
    GameObject* a = GameObject::Create("A");
    a->AddComponent<EveryOtherGrant>(&first);
    GameObject* b = GameObject::Create("B");
    b->AddComponent<EveryOtherGrant>(&second);
    Ads().rewardedReady = true;
    Core().OnRewardedAdsButtonClicked("powerUp", a);
    // Only the first request opens a video, yet the second replaces both the location and the
    // target. When that video ends, b gets the cashBonus grant and a gets nothing.
    Core().OnRewardedAdsButtonClicked("cashBonus", b);  // kit busy: "Ad Not Loaded"
    Ads().FinishRewarded(true);
    EXPECT_TRUE(first.calls.empty());
    EXPECT_EQ(second.calls, std::vector<std::string>{"UseClear"});
}

TEST_F(AdsTest, InterstitialsWaitThirtySecondsAndPauseTheGame) {
    Ads().interstitialReady = true;
    Core().ShowInterstitials("upgradeClosed");
    EXPECT_TRUE(Ads().interstitialsShown.empty());
    // A refused request must not restart the waiting time. If the one after 29 seconds did, the
    // next, 1.5 seconds later at about 30.5, would be refused as well.
    app().StepFrames(Frames(29.0f));
    Core().ShowInterstitials("upgradeClosed");
    EXPECT_TRUE(Ads().interstitialsShown.empty());

    app().StepFrames(Frames(1.5f));
    Core().ShowInterstitials("upgradeClosed");
    ASSERT_EQ(Ads().interstitialsShown, std::vector<std::string>{"upgradeClosed"});
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    // The frames that follow still run, but with a time scale of 0 the game time stands still, so
    // exact equality is right here.
    const float before = Time::time;
    app().StepFrames(30);
    EXPECT_EQ(Time::time, before);  // paused
    Ads().FinishInterstitial();
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(AdsTest, InterstitialNotReadyShowsNothing) {
    // Waits out the thirty seconds first, so that only the missing advertisement can hold the
    // interstitial back.
    app().StepFrames(Frames(31.0f));
    Ads().interstitialReady = false;
    Core().ShowInterstitials("shopWindow");
    EXPECT_TRUE(Ads().interstitialsShown.empty());
    EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST_F(AdsTest, LevelEndBypassesTheGateAndLoadsAfterTheInterstitial) {
    Ads().interstitialReady = true;
    // Chooses the planet to load next. No waiting comes before LevelEnd, so the interstitial
    // appears although thirty seconds have not passed.
    Core().SetCur(2);
    Core().LevelEnd();
    ASSERT_EQ(Ads().interstitialsShown, std::vector<std::string>{"levelEnd"});
    EXPECT_EQ(Time::timeScale, 1.0f);  // scene changes do not pause
    // While the interstitial is open the old planet has to stay, however many frames pass; the
    // load follows once it is finished.
    app().StepFrames(5);
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 1);
    Ads().FinishInterstitial();
    app().StepFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 2);
}

TEST_F(AdsTest, SoundSwitchedOffStaysOffAfterAdvertisements) {
    PlayerPrefs::SetInt("isSound", 0);
    SceneManager::LoadScene(1);  // the canvas reads the setting as the level starts
    // These seconds let the level start with the stored setting and also wait out the time before
    // the interstitial further down.
    app().StepFrames(Frames(31.0f));
    EXPECT_EQ(AudioListener::volume(), 0.0f);

    Journal journal;
    GameObject* pad = GameObject::Create("Pad");
    pad->AddComponent<EveryOtherGrant>(&journal);
    Watch("powerUp", pad);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    // The same rule on the second path, where no video opens, and then on the third, the
    // interstitial: each must end with the player's setting and not with full volume.
    Ads().rewardedReady = false;
    Core().OnRewardedAdsButtonClicked("powerUp", pad);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    Ads().interstitialReady = true;
    Core().ShowInterstitials("mapClosed");
    Ads().FinishInterstitial();
    EXPECT_EQ(AudioListener::volume(), 0.0f);
}

TEST_F(AdsTest, PurchaseAndSideLevelEventsKeepTheirParameterOrder) {
    Core().UpgradePurchased("Player", "VacuumPower", 100, false);
    // Compares the written line, because the order of the parameters shows in the text. The flag
    // goes out as the string "false", not as a JSON boolean.
    EXPECT_EQ(
        AnalyticsLog::ToLine(*Analytics().Last("upgradePurchased")),
        R"({"event":"upgradePurchased","params":{"world":"Planet 1","upgradeTarget":"Player",)"
        R"("upgradeType":"VacuumPower","upgradeCost":100,"adUsed":"false"}})");
    Core().ShopPurchase("Skin", 3, "Miner", true);
    EXPECT_EQ(Analytics().Last("shopPurchase")->params, (ParamMap{{"world", "Planet 1"},
                                                                  {"itemType", "Skin"},
                                                                  {"itemID", 3},
                                                                  {"itemDescription", "Miner"},
                                                                  {"adUsed", "true"}}));
    Core().optionalLevelStart(2, "dungeon");
    // The core keeps the parameters of the side-level event in a member, and the event sent must
    // match it.
    EXPECT_EQ(Core().parameters, (ParamMap{{"levelID", 2}, {"levelType", "dungeon"}}));
    EXPECT_EQ(Analytics().Last("optionalLevelStarted")->params, Core().parameters);
    Core().optionalLevelComplete(2, "dungeon");
    EXPECT_EQ(Analytics().Count("optionalLevelCompleted"), 1);
    Core().LevelComplete();
    EXPECT_EQ(Analytics().Last("MissionComplete")->params,
              (ParamMap{{"missionID", 1}, {"world", "Planet 1"}}));
}

TEST_F(AdsTest, EventsReachTheAnalyticsFileOneLineEach) {
    // Reads the file while the app is still running, so the events must have reached it without
    // waiting for a shutdown.
    std::ifstream in(folder() / "analytics.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // The level reports its free-coin offer as it is created, after the mission start.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              R"({"event":"MissionStarted","params":{"missionID":1,"world":"Planet 1"}})");
    // No video has been made ready at this point, hence adReady 0.
    EXPECT_EQ(lines[1],
              R"({"event":"rvImpression","params":{"location":"freeGoldCoin","adReady":0,)"
              R"("lastMissionID":1,"world":"Planet 1"}})");
}

}  // namespace
}  // namespace siphon
