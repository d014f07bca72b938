/*
 * Checks what the core remembers and decides between sessions: the current and unlocked planets,
 * stars, load flags, missions, daily logins and side levels. Some tests start the whole app on a
 * planet and look at scenes and events. Others build a lone core with MakeCore, using a fixed
 * date, version and reset mask, and compare its fields with PlayerPrefs. Stored values have to be
 * written before the core is made, because it reads them as it starts. Tables that need a clean
 * start open a separate preferences file for each row.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/GameCore.h"
#include "game/core/IQuestManager.h"
#include "tests/game/game_test_helpers.h"

namespace siphon {
namespace {

using test::Frames;
using test::GameTest;

// Year, month, day, then the time. The daily cases below are counted from this date, so changing
// it means changing their dates as well.
const LocalDateTime kToday{2024, 5, 10, 9, 30, 0};

// Writes down the calls in order, which shows whether the core set new daily quests or loaded the
// old ones.
struct FakeQuests : Behaviour, IQuestManager {
    std::vector<std::string> calls;
    void SetDailyQuests() override { calls.push_back("SetDailyQuests"); }
    void LoadDaily() override { calls.push_back("LoadDaily"); }
    void LoadLifeTime() override { calls.push_back("LoadLifeTime"); }
    void SetQuestTypeList() override { calls.push_back("SetQuestTypeList"); }
    void QuestUpdate(int value) override {
        calls.push_back("QuestUpdate " + std::to_string(value));
    }
};

class CoreTest : public GameTest {
  protected:
    // A core on its own, as the start scene would make it, without the scenes.
    GameCore* MakeCore(LocalDateTime today = kToday, std::string version = "1.0.0",
                       std::string mask = "111111111111111") {
        // The scope holds back the core's start until this function returns. The fields and the
        // quest manager are set after AddComponent, yet the version and daily checks already see
        // them.
        World::BuildScope scope;
        GameObject* object = GameObject::Create("GameCore");
        core_ = object->AddComponent<GameCore>();
        core_->MaxLevel = 10;
        core_->CurrentVersion = std::move(version);
        core_->LevelReset = std::move(mask);
        // A fixed clock, captured by value, keeps the daily checks independent of the day on which
        // the tests run.
        core_->clock = [today] { return today; };
        quests_ = object->AddComponent<FakeQuests>();
        core_->questManager = quests_;
        return core_;
    }
    GameCore* core_ = nullptr;
    // Belongs to the core made last and goes with its object, so read it before destroying that
    // core.
    FakeQuests* quests_ = nullptr;
};

TEST_F(CoreTest, FirstRunEntersPlanetOneAsMissionOne) {
    StartOnPlanet();
    EXPECT_EQ(Core().CurLevel, 1);
    EXPECT_EQ(Core().UnlockedLevel, 1);
    EXPECT_EQ(Core().Stars, "0");
    // Reading a flag gives 0 when nothing is stored and must not write the key, as the next check
    // shows.
    EXPECT_EQ(Core().GetLoad(1), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("LevelLoad"));
    EXPECT_EQ(Core().MissionID, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("MissionID", -1), 1);
    ASSERT_NE(SceneManager::GetActiveScene(), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 1);
    ASSERT_NE(ChunkManager::Instance(), nullptr);
    const AnalyticsEvent* started = Analytics().Last("MissionStarted");
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(started->params, (ParamMap{{"missionID", 1}, {"world", "Planet 1"}}));
    // Nothing to restore: the cover lifts 0.1 s after the level appears.
    EXPECT_FALSE(Core().LoadingCanvas->activeSelf());
}

TEST_F(CoreTest, ReplayingAnEarlierPlanetIsNoNewMission) {
    // The counter is ahead of the planet: mission 3 was reached, but planet 2 is being played.
    PlayerPrefs::SetInt("MissionID", 3);
    PlayerPrefs::SetInt("CurLevel", 2);
    StartOnPlanet();
    // At app start the event goes out even when the counter stays.
    EXPECT_EQ(Analytics().Count("MissionStarted"), 1);
    Core().SetCur(1);
    Core().LoadCurrentLevel();
    app().StepFrames(2);
    EXPECT_EQ(Core().MissionID, 3);
    EXPECT_EQ(Analytics().Count("MissionStarted"), 1);
    // Planet 4 is beyond mission 3, so the counter rises and a second event goes out. No frame is
    // stepped before the checks, since both happen within the call.
    Core().SetCur(4);
    Core().LoadCurrentLevel();
    EXPECT_EQ(Core().MissionID, 4);
    EXPECT_EQ(Analytics().Count("MissionStarted"), 2);
}

TEST_F(CoreTest, EnteringTheStartSceneAgainKeepsTheFirstCore) {
    StartOnPlanet();
    // The addresses are kept to prove that the first objects survive, and not merely that one of
    // each remains.
    GameCore* first = GameCore::Instance();
    KovoCore* kit = KovoCore::Instance();
    SceneManager::LoadScene(0);
    app().StepFrames(2);
    EXPECT_EQ(GameCore::Instance(), first);
    EXPECT_EQ(KovoCore::Instance(), kit);
    EXPECT_EQ(FindObjectsOfType<GameCore>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<KovoCore>().size(), 1u);
}

TEST_F(CoreTest, StoredPlanetOutsideTheListStartsOnPlanetOne) {
    PlayerPrefs::SetInt("CurLevel", 57);
    LogCapture log;
    StartOnPlanet();
    EXPECT_EQ(Core().CurLevel, 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 1);
    EXPECT_TRUE(log.Contains("Stored planet 57"));
}

TEST_F(CoreTest, UpdateLevelWrapsToPlanetOne) {
    GameCore* core = MakeCore();
    // With ten planets, 10 + 1 = 11 goes to 1, and so do 3 - 5 = -2 and 1 - 1 = 0. Going below the
    // first planet does not wrap round to the last; 9 + 1 = 10 is still in range.
    const struct {
        int from, step, to;
    } cases[] = {{10, 1, 1}, {3, -5, 1}, {3, 1, 4}, {9, 1, 10}, {1, -1, 1}};
    for (const auto& c : cases) {
        core->CurLevel = c.from;
        core->UpdateLevel(c.step);
        EXPECT_EQ(core->CurLevel, c.to) << c.from << " + " << c.step;
        EXPECT_EQ(PlayerPrefs::GetInt("CurLevel", -1), c.to);
    }
}

TEST_F(CoreTest, StarsExtendAndNeverGoDown) {
    GameCore* core = MakeCore();
    // The planet number is the index into the digit string. Index 4 lies beyond "0", so the string
    // grows with zeros to five characters.
    core->UpdateStars(4, 2);
    EXPECT_EQ(core->Stars, "00002");
    EXPECT_EQ(PlayerPrefs::GetString("Stars"), "00002");
    // Spoils the stored copy, so that the next call, whose 1 star is less than the 2 already held,
    // shows whether it still writes.
    PlayerPrefs::SetString("Stars", "stale");
    core->UpdateStars(4, 1);
    EXPECT_EQ(core->Stars, "00002");
    EXPECT_EQ(PlayerPrefs::GetString("Stars"), "00002");  // stored even when unchanged
    EXPECT_EQ(core->GetStar(4), 2);
    EXPECT_EQ(core->GetStar(9), 0);
}

TEST_F(CoreTest, LoadFlagsExtendInMemoryAndMayGoDown) {
    GameCore* core = MakeCore();
    core->LevelLoad = "0101";
    // Index 7 needs eight characters, so reading alone extends "0101" with four zeros, in memory
    // only.
    EXPECT_EQ(core->GetLoad(7), 0);
    EXPECT_EQ(core->LevelLoad, "01010000");
    EXPECT_FALSE(PlayerPrefs::HasKey("LevelLoad"));
    // Unlike a star, a flag may be lowered: index 3 goes from 1 to 0, and the whole extended
    // string is stored.
    core->UpdateLoad(3, 0);
    EXPECT_EQ(PlayerPrefs::GetString("LevelLoad"), "01000000");
}

TEST_F(CoreTest, DigitStringsWithBadCharactersReadZero) {
    PlayerPrefs::SetString("Stars", "0x3");
    GameCore* core = MakeCore();
    LogCapture log;
    EXPECT_EQ(core->GetStar(1), 0);
    EXPECT_EQ(core->GetStar(2), 3);
    EXPECT_TRUE(log.Contains("not a digit"));
    // The x at index 1 counts as 0, so 2 stars are an improvement and replace it, which repairs
    // the string to "023".
    core->UpdateStars(1, 2);
    EXPECT_EQ(core->Stars, "023");
}

TEST_F(CoreTest, UnlockedNextRaisesOnceAndReportsTheMission) {
    GameCore* core = MakeCore();
    core->CurLevel = 2;
    core->UnlockedLevel = 2;
    core->UnlockedNext();
    EXPECT_EQ(core->UnlockedLevel, 3);
    EXPECT_EQ(PlayerPrefs::GetInt("UnlockedLevel", 0), 3);
    // From planet 2 the next would be 3, below the 5 already unlocked, and the unlocked planet
    // must not go down.
    core->UnlockedLevel = 5;
    core->UnlockedNext();  // already beyond: nothing happens
    EXPECT_EQ(core->UnlockedLevel, 5);
}

struct ResetCase {
    const char* stored;  // nullptr: first install
    const char* mask;
    const char* loadBefore;
    const char* loadAfter;
};

TEST_F(CoreTest, VersionChangeClearsLoadFlagsByMask) {
    // A 1 in the mask clears the flag at the same index. Mask "0101" on "0111" clears indexes 1
    // and 3 and leaves "0010". Flags beyond the end of the mask stay, so "1" touches only index 0,
    // which was 0 already.
    const ResetCase cases[] = {
        {"0.9.0", "111111111111111", "0111", "0000"},
        {"0.9.0", "0101", "0111", "0010"},
        {"0.9.0", "1", "0111", "0111"},
        {"1.0.0", "111111111111111", "0111", "0111"},  // same version
        {nullptr, "111111111111111", "0111", "0111"},  // first install never resets
    };
    int n = 0;
    for (const ResetCase& c : cases) {
        PlayerPrefs::Open(folder() / ("reset" + std::to_string(n++) + ".db"));
        PlayerPrefs::SetString("LevelLoad", c.loadBefore);
        if (c.stored) PlayerPrefs::SetString("Version", c.stored);
        GameCore* core = MakeCore(kToday, "1.0.0", c.mask);
        EXPECT_EQ(core->LevelLoad, c.loadAfter) << (c.stored ? c.stored : "first") << " " << c.mask;
        // The change waits in memory for the next UpdateLoad.
        EXPECT_EQ(PlayerPrefs::GetString("LevelLoad"), c.loadBefore);
        EXPECT_EQ(PlayerPrefs::GetString("Version"), "1.0.0");
        // An earlier core wins over a later one while it lives, so each must be gone before the
        // next round makes its own.
        DestroyImmediate(core->gameObject());
    }
}

struct DayCase {
    const char* name;
    // Kept apart from an empty string: without a value the key is not written at all.
    std::optional<std::string> lastPlayed;  // nothing: never played
    int loginBefore;
    int loginAfter;
    bool newDay;
};

TEST_F(CoreTest, DailyCheckCountsConsecutiveDays) {
    // Only the day directly before counts on, 3 to 4. A longer gap, a date in the future or one
    // that cannot be read sets the count to 0. The 31st of February has the right form but is no
    // real day, so it counts as unreadable.
    const DayCase cases[] = {
        {"same day", "10-5-2024 00:00:00", 3, 3, false},
        {"next day", "9-5-2024 00:00:00", 3, 4, true},
        {"two days later", "8-5-2024 00:00:00", 3, 0, true},
        {"clock went back", "11-5-2024 00:00:00", 3, 0, true},
        {"not a date", "yesterday-ish", 3, 0, true},
        {"impossible date", "31-2-2024 00:00:00", 3, 0, true},
        {"first run", std::nullopt, 0, 0, true},
    };
    int n = 0;
    for (const DayCase& c : cases) {
        PlayerPrefs::Open(folder() / ("day" + std::to_string(n++) + ".db"));
        // The key must be spelled exactly as the core spells it, or the row would pass for a first
        // run.
        if (c.lastPlayed) PlayerPrefs::SetString("LastPalyed", *c.lastPlayed);
        PlayerPrefs::SetInt("DailyLogin", c.loginBefore);
        // Starts at 1 so that the reset to 0 on a new day can be seen.
        PlayerPrefs::SetInt("RewardCollected", 1);
        GameCore* core = MakeCore();
        EXPECT_EQ(PlayerPrefs::GetInt("DailyLogin", -1), c.loginAfter) << c.name;
        EXPECT_EQ(PlayerPrefs::GetInt("RewardCollected", -1), c.newDay ? 0 : 1) << c.name;
        const std::vector<std::string> expected = {c.newDay ? "SetDailyQuests" : "LoadDaily",
                                                   "LoadLifeTime", "SetQuestTypeList"};
        EXPECT_EQ(quests_->calls, expected) << c.name;
        // The date is stored without leading zeros and with the time cut to midnight, although the
        // clock says 9:30.
        EXPECT_EQ(PlayerPrefs::GetString("LastPalyed"), "10-5-2024 00:00:00") << c.name;
        DestroyImmediate(core->gameObject());
    }
}

TEST_F(CoreTest, LaterTheSameDayIsTheSameDay) {
    PlayerPrefs::SetString("LastPalyed", "10-5-2024 00:00:00");
    PlayerPrefs::SetInt("DailyLogin", 2);
    // Almost a full day after the stored midnight, but the calendar date is the same, so the count
    // must stay at 2.
    MakeCore({2024, 5, 10, 23, 59, 59});
    EXPECT_EQ(PlayerPrefs::GetInt("DailyLogin", -1), 2);
}

TEST_F(CoreTest, UnparseableLastPlayedIsLogged) {
    PlayerPrefs::SetString("LastPalyed", "garbage");
    LogCapture log;
    MakeCore();
    EXPECT_TRUE(log.Contains("\"LastPalyed\" holds \"garbage\""));
}

TEST_F(CoreTest, SideLevelsRotate) {
    GameCore* core = MakeCore();
    // The two bonus levels alternate and the three dungeons go round, 3 back to 1. A missing
    // number or one out of range, such as -4 or 9, starts again at 1.
    const struct {
        const char* key;
        std::optional<int> stored;
        int next;
    } cases[] = {
        {"bonus2ID", 2, 1},
        {"bonus2ID", 1, 2},
        {"bonus2ID", std::nullopt, 1},
        {"bonus2ID", -4, 1},
        {"dungeonID", 3, 1},
        {"dungeonID", 2, 3},
        {"dungeonID", std::nullopt, 1},
        {"dungeonID", 9, 1},
    };
    int n = 0;
    for (const auto& c : cases) {
        // The core was made before this file was opened, so each call has to read the number from
        // the preferences and not from its own field.
        PlayerPrefs::Open(folder() / ("side" + std::to_string(n++) + ".db"));
        if (c.stored) PlayerPrefs::SetInt(c.key, *c.stored);
        if (std::string(c.key) == "bonus2ID")
            core->LoadBonus2Level();
        else
            core->LoadDugeonLevel();
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), c.next) << c.key << " " << c.stored.value_or(-99);
    }
    EXPECT_EQ(core->bonus2ID, 1);
    EXPECT_EQ(core->dungeonID, 1);
}

TEST_F(CoreTest, SideLevelNotInThisBuildGoesOnToThePlanet) {
    StartOnPlanet();
    Core().SetCur(2);
    // Registers the index again with an empty name and no builder, which makes the scene count as
    // absent.
    SceneManager::Register(13, "", nullptr);  // a build without the first bonus level
    LogCapture log;
    Core().Bonus2Level();  // no interstitial ready: the continue action runs at once
    app().StepFrames(2);
    EXPECT_TRUE(log.Contains("The bonus level (build index 13) is not in this build"));
    // The player must not be left behind the cover: the core goes on to planet 2, chosen above,
    // and the cover lifts shortly afterwards.
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 2);
    app().StepFrames(Frames(0.2f));
    EXPECT_FALSE(Core().LoadingCanvas->activeSelf());
}

TEST_F(CoreTest, TheMuseumLoadsOverThePlanetBehindTheCover) {
    StartOnPlanet();
    Core().LoadShowcase();
    // Checked before any frame is stepped, as the cover has to be up before the loading can be
    // seen.
    EXPECT_TRUE(Core().LoadingCanvas->activeSelf());
    app().StepFrames(Frames(0.3f));
    EXPECT_FALSE(Core().LoadingCanvas->activeSelf());
    // The museum's build index comes directly after the last planet's, so it moves when MaxLevel
    // changes.
    EXPECT_NE(SceneManager::GetSceneByBuildIndex(Core().MaxLevel + 1), nullptr);
    EXPECT_NE(ChunkManager::Instance(), nullptr);  // the planet runs on below it
    EXPECT_EQ(Analytics().Count("museumVisit"), 1);
}

}  // namespace
}  // namespace siphon
