/*
 * Tests the quest manager without loading a planet: the daily draw, the counting of events, boost
 * combos, progress texts, day changes, and the storing and repair of both quest files. Run builds
 * a new manager with a fixed clock, so a second call acts as a restart that loads what the first
 * run saved in the test's folder. It also destroys the previous manager, so references into the
 * old one must not be used afterwards. Run copies the fixture's lifeTime and daily lists, so a
 * test that needs other quests changes them before calling it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Random.h"
#include "game/meta/QuestContent.h"
#include "game/meta/QuestItem.h"
#include "game/meta/QuestJson.h"
#include "tests/game/quest_test_helpers.h"

namespace siphon {
namespace {

using test::Amount;
using test::MakeQuest;
using test::QuestTest;

constexpr LocalDateTime kDay1{2024, 5, 10, 9, 0, 0};
constexpr LocalDateTime kDay1Later{2024, 5, 10, 22, 0, 0};
// 23 hours after kDay1 but on the next date, while kDay1Later is 13 hours after it on the same
// date. A rule that waited for 24 full hours would therefore fail the day-change test.
constexpr LocalDateTime kDay2{2024, 5, 11, 8, 0, 0};

void Events(QuestManager& q, QuestType type, int n) {
    for (int i = 0; i < n; ++i) q.QuestUpdate(static_cast<int>(type));
}

// A set drops repeated titles, so comparing its size with the length of the list shows whether a
// quest was drawn twice.
std::set<std::string> Titles(const std::vector<Quest>& list) {
    std::set<std::string> titles;
    for (const Quest& q : list) titles.insert(q.title);
    return titles;
}

TEST_F(QuestTest, AFreshStartShowsFourPoolQuestsAndTheWholeLifetimeListAtZero) {
    QuestManager& q = Run(kDay1);
    const auto& active = q.dailyQuest.DailyActive;
    ASSERT_EQ(active.size(), 4u);
    EXPECT_EQ(Titles(active).size(), 4u) << "four different quests";
    for (const Quest& d : active) {
        // The draw is random, so the test asks only that each title comes from the pool, not which
        // four were taken.
        EXPECT_TRUE(std::any_of(daily.begin(), daily.end(),
                                [&](const Quest& p) { return p.title == d.title; }));
        EXPECT_EQ(d.questGoal.currentAmount, 0);
    }
    EXPECT_EQ(q.lifeTimeQuest.LifeTimeActive, lifeTime);
    ASSERT_EQ(q.questTypeLists.size(), static_cast<size_t>(kQuestTypeCount));
}

TEST_F(QuestTest, OneEventAdvancesEveryActiveQuestOfItsTypeByOne) {
    // A pool of exactly four makes the draw take all of them, so the test knows which daily quests
    // are active whatever their order.
    daily = {MakeQuest("D gems 5", QuestType::CollectGems, 5),
             MakeQuest("D gems 8", QuestType::CollectGems, 8),
             MakeQuest("D fossil", QuestType::CollectFossil, 1),
             MakeQuest("D stone", QuestType::BreakTreasureStone, 1)};
    QuestManager& q = Run(kDay1);
    q.lifeTimeQuest.LifeTimeActive[1].questGoal.isActive = false;  // the fossils, claimed
    // The claim was made by hand in the list, so the index is rebuilt before the next event.
    q.SetQuestTypeList();

    Events(q, QuestType::CollectGems, 3);
    EXPECT_EQ(Amount(q.lifeTimeQuest.LifeTimeActive, "Gems 10"), 3);
    EXPECT_EQ(Amount(q.dailyQuest.DailyActive, "D gems 5"), 3);
    EXPECT_EQ(Amount(q.dailyQuest.DailyActive, "D gems 8"), 3);
    EXPECT_EQ(Amount(q.dailyQuest.DailyActive, "D fossil"), 0);

    Events(q, QuestType::CollectFossil, 1);
    EXPECT_EQ(Amount(q.dailyQuest.DailyActive, "D fossil"), 1);
    EXPECT_EQ(Amount(q.lifeTimeQuest.LifeTimeActive, "Fossils 2"), 0) << "claimed quests stand";

    // Past the goal a quest counts on until it is claimed.
    Events(q, QuestType::CollectGems, 9);
    // 3 + 9 = 12, well past the goal of 5.
    EXPECT_EQ(Amount(q.dailyQuest.DailyActive, "D gems 5"), 12);
    // These two values lie just outside the valid range at either end, from 0 to kQuestTypeCount -
    // 1.
    q.QuestUpdate(-1);
    q.QuestUpdate(kQuestTypeCount);  // unknown types change nothing
    EXPECT_EQ(Amount(q.lifeTimeQuest.LifeTimeActive, "Gems 10"), 12);
}

TEST_F(QuestTest, AReDrawNeverRepeatsATodayQuestAndStartsAtZero) {
    QuestManager& q = Run(kDay1);
    // The pool has eight quests and four are active, so a re-draw without repeats has to take
    // exactly the other four. Many seeds are tried because a single lucky draw could pass without
    // that rule being kept.
    for (std::uint32_t seed = 1; seed <= 25; ++seed) {
        Random::InitState(seed);
        q.SetDailyQuests();
        // Needed after the bare draw, so that the events below reach the quests just drawn.
        // ResetDailyQuests needs no such call, which the single gem event at the end of the loop
        // checks.
        q.ResetDailyIndex();
        // More events than the largest gem goal of 40, and the flag is set by hand as well, so
        // progress or state carried over into the new set would show.
        Events(q, QuestType::CollectGems, 50);
        for (Quest& d : q.dailyQuest.DailyActive) d.questGoal.Achived = true;
        const std::set<std::string> before = Titles(q.dailyQuest.DailyActive);

        q.ResetDailyQuests();
        const auto& after = q.dailyQuest.DailyActive;
        ASSERT_EQ(after.size(), 4u);
        for (const Quest& d : after) {
            EXPECT_EQ(before.count(d.title), 0u) << d.title << " came back, seed " << seed;
            EXPECT_EQ(d.questGoal.currentAmount, 0);
            EXPECT_TRUE(d.questGoal.isActive);
            EXPECT_FALSE(d.questGoal.Achived);
        }
        // The type index follows the new set: one gem event moves exactly its gem quests.
        Events(q, QuestType::CollectGems, 1);
        for (const Quest& d : after)
            EXPECT_EQ(d.questGoal.currentAmount, d.questGoal.questType == QuestType::CollectGems);
    }
}

TEST_F(QuestTest, BoostCombosAdvanceOnlyWhileTheirBoostsRun) {
    // One lifetime quest per boost type, far from its goal.
    lifeTime.clear();
    // Walks the enum from UseMagnet to UseStackerSucker, so the boost and combo types must stay
    // next to each other in it. The goal of 100 is never reached, which keeps these quests simply
    // counting.
    for (int k = static_cast<int>(QuestType::UseMagnet);
         k <= static_cast<int>(QuestType::UseStackerSucker); ++k)
        lifeTime.push_back(
            MakeQuest(QuestTypeName(static_cast<QuestType>(k)), static_cast<QuestType>(k), 100));
    QuestManager& q = Run(kDay1);
    struct Case {
        bool magnet, stacker, sucker;  ///< running before
        QuestType started;
        std::vector<QuestType> advanced;
    };
    using T = QuestType;
    // Each row gives the boosts already running as magnet, stacker and sucker, the one that
    // starts, and the quests that must move. In the fourth row the magnet joins a running stacker
    // and sucker: both pairs with the magnet count and so does the set of three, but the stacker
    // and sucker pair does not, as it was complete before.
    const Case cases[] = {
        {false, false, false, T::UseMagnet, {T::UseMagnet}},
        {false, true, false, T::UseMagnet, {T::UseMagnet, T::UseMagnetStacker}},
        {true, false, false, T::UseSuckerBoost, {T::UseSuckerBoost, T::UseSuckerMagnet}},
        {false,
         true,
         true,
         T::UseMagnet,
         {T::UseMagnet, T::UseMagnetStacker, T::UseSuckerMagnet, T::UseAllPowers}},
        {true,
         true,
         false,
         T::UseSuckerBoost,
         {T::UseSuckerBoost, T::UseSuckerMagnet, T::UseStackerSucker, T::UseAllPowers}},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that the amounts below are 0 or 1 and do not add up over the
        // table.
        for (Quest& l : q.lifeTimeQuest.LifeTimeActive) l.questGoal.currentAmount = 0;
        // The flags describe the state after the start: the boost that starts already counts as
        // running when the combos are checked.
        q.SetMagnet(c.magnet || c.started == T::UseMagnet);
        q.SetStacker(c.stacker || c.started == T::UseStackBoost);
        q.SetSucker(c.sucker || c.started == T::UseSuckerBoost);
        // What the stack's boost task reports as the boost starts: its own
        // type, then the combos it takes part in.
        q.QuestUpdate(static_cast<int>(c.started));
        // A pair is checked only if the boost that starts belongs to it, so the pair without the
        // sucker is left out when the sucker starts. The check for all three is made in every
        // case.
        if (c.started != T::UseSuckerBoost) q.MagnetStackerCombo();
        if (c.started != T::UseStackBoost) q.SuckerMagnetCombo();
        if (c.started != T::UseMagnet) q.StackerSuckerCombo();
        q.AllPowerCombo();
        for (const Quest& l : q.lifeTimeQuest.LifeTimeActive) {
            const bool expected = std::find(c.advanced.begin(), c.advanced.end(),
                                            l.questGoal.questType) != c.advanced.end();
            EXPECT_EQ(l.questGoal.currentAmount, expected ? 1 : 0)
                << l.title << " after starting " << static_cast<int>(c.started);
        }
    }
}

TEST_F(QuestTest, ProgressTextsAndFills) {
    struct Case {
        int current, required;
        const char* text;
        float fill;
    };
    // The last two cases are at and beyond the goal: 12 of 10 shows the same text as 10 of 10, and
    // the fill stops at 1 instead of reaching 1.2.
    for (Case c : {Case{7, 10, "7/10", 0.7f}, Case{0, 3, "0/3", 0.0f},
                   Case{10, 10, "Completed!", 1.0f}, Case{12, 10, "Completed!", 1.0f}}) {
        QuestGoal g;
        g.currentAmount = c.current;
        g.requiredAmount = c.required;
        EXPECT_EQ(QuestProgressText(g), c.text);
        EXPECT_FLOAT_EQ(QuestProgressFill(g), c.fill);
    }
}

TEST_F(QuestTest, ADayChangeDrawsANewDailySetOnceAndTheSameDayKeepsIt) {
    // A pointer, not a reference, because each Run returns a new manager and q has to move on to
    // it.
    QuestManager* q = &Run(kDay1);
    Events(*q, QuestType::CollectGems, 2);
    // Copied, since the list itself goes away with its manager at the next Run.
    const auto day1Set = q->dailyQuest.DailyActive;
    q->SaveDaily();
    q->SaveLifeTime();

    q = &Run(kDay1Later);
    EXPECT_EQ(q->dailyQuest.DailyActive, day1Set) << "the same day loads the stored set";

    q = &Run(kDay2);
    for (const Quest& d : q->dailyQuest.DailyActive)
        EXPECT_EQ(d.questGoal.currentAmount, 0) << "a new day's set starts at zero";
    EXPECT_EQ(Amount(q->lifeTimeQuest.LifeTimeActive, "Gems 10"), 2) << "lifetime progress stays";
    // Gives any gem quest in the new set some progress before the save, so that a fresh draw on
    // the second start could also be told by its amounts.
    Events(*q, QuestType::CollectGems, 1);
    const auto day2Set = q->dailyQuest.DailyActive;
    q->SaveDaily();

    q = &Run(kDay2);
    EXPECT_EQ(q->dailyQuest.DailyActive, day2Set) << "the second start of a day draws nothing";
}

TEST_F(QuestTest, ALifetimeFileFromBeforeTwoQuestsWereAddedGetsThemAtTheirPlaces) {
    lifeTime = {
        MakeQuest("A", QuestType::CollectGems, 10), MakeQuest("B", QuestType::CollectFossil, 2),
        MakeQuest("D", QuestType::CollectGems, 50), MakeQuest("F", QuestType::Collect3Stars, 1)};
    {
        // The block ends the use of this manager before the next Run destroys it.
        QuestManager& q = Run(kDay1);
        // Takes both gem quests to 12: A is past its goal of 10 and gets claimed, D is still short
        // of its 50.
        Events(q, QuestType::CollectGems, 12);
        q.lifeTimeQuest.LifeTimeActive[0].questGoal.isActive = false;  // A claimed
        q.SaveLifeTime();
    }
    // The same list with C put in after B and E after D, so the stored quests no longer sit at
    // their old positions.
    lifeTime = {MakeQuest("A", QuestType::CollectGems, 10),
                MakeQuest("B", QuestType::CollectFossil, 2),
                MakeQuest("C", QuestType::CollectGems, 20),
                MakeQuest("D", QuestType::CollectGems, 50),
                MakeQuest("E", QuestType::BreakTreasureStone, 1),
                MakeQuest("F", QuestType::Collect3Stars, 1)};
    QuestManager& q = Run(kDay1);
    const auto& list = q.lifeTimeQuest.LifeTimeActive;
    std::vector<std::string> order;
    for (const Quest& l : list) order.push_back(l.title);
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "C", "D", "E", "F"}));
    EXPECT_FALSE(list[0].questGoal.isActive);
    EXPECT_EQ(list[0].questGoal.currentAmount, 12);
    // D was third in the file and is fourth now, yet it keeps its 12, so progress cannot be
    // matched by position. C, which now stands in the third place, starts at zero.
    EXPECT_EQ(list[3].questGoal.currentAmount, 12);
    EXPECT_EQ(list[2].questGoal.currentAmount, 0);
    // The new quests are indexed too.
    Events(q, QuestType::CollectGems, 1);
    EXPECT_EQ(list[2].questGoal.currentAmount, 1);
    EXPECT_EQ(list[0].questGoal.currentAmount, 12) << "claimed";
}

TEST_F(QuestTest, BothFilesReadBackIdenticallyAfterASave) {
    // Quotes, a backslash and a letter outside ASCII have to be written and read back unchanged.
    lifeTime.push_back(MakeQuest("Quote \"and\" \\ ünïcode", QuestType::UseJetpack, 3, 7));
    QuestManager* q = &Run(kDay1);
    Events(*q, QuestType::CollectGems, 11);
    q->lifeTimeQuest.LifeTimeActive[0].questGoal.isActive = false;
    q->SaveDaily();
    q->SaveLifeTime();
    const std::string dailyText = FileText(QuestManager::kDailyFile);
    const std::string lifeText = FileText(QuestManager::kLifeTimeFile);
    // rfind with position 0 returns 0 only when the text begins with the given string. This fixes
    // the order of the keys, the absence of spaces and the type as a number.
    EXPECT_EQ(lifeText.rfind("{\"LifeTimeActive\":[{\"title\":\"Gems 10\",\"goldReward\":50,"
                             "\"questGoal\":{\"isActive\":false,\"questType\":0,"
                             "\"currentAmount\":11,\"requiredAmount\":10,\"Achived\":false}}",
                             0),
              0u)
        << lifeText;

    const auto daily1 = q->dailyQuest.DailyActive;
    const auto life1 = q->lifeTimeQuest.LifeTimeActive;
    q = &Run(kDay1);
    EXPECT_EQ(q->dailyQuest.DailyActive, daily1);
    EXPECT_EQ(q->lifeTimeQuest.LifeTimeActive, life1);
    q->SaveDaily();
    q->SaveLifeTime();
    // Saving what was just loaded must give the same bytes, so repeated saves do not slowly change
    // a file.
    EXPECT_EQ(FileText(QuestManager::kDailyFile), dailyText);
    EXPECT_EQ(FileText(QuestManager::kLifeTimeFile), lifeText);
}

// What a damaged quest file leaves: the usable quests, the file set aside, and
// the other file and the coins untouched.
TEST_F(QuestTest, DamagedQuestFilesAreUsedAsFarAsTheyAreValidAndSetAside) {
    // A valid quest at 4 of 10, from which the cases make their damaged variants by changing one
    // piece of text.
    const std::string good =
        R"({"title":"Gems 10","goldReward":50,"questGoal":{"isActive":true,"questType":0,"currentAmount":4,"requiredAmount":10,"Achived":false}})";
    const auto list = [](const char* key, const std::string& items) {
        return std::string("{\"") + key + "\":[" + items + "]}";
    };
    // Replaces the first place where from occurs. The text must be present in the good quest,
    // since replace throws when find has found nothing.
    const auto withGoal = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    struct Case {
        const char* what;
        bool lifeTimeFile;
        std::string text;
        int keptGems;  ///< progress of "Gems 10" (lifetime) or kept daily quests; -1: treated as
                       ///< missing
    };
    // A quest with one invalid field is dropped whole, not corrected: the amount of -4 does not
    // become 0 within a kept quest. Where valid quests stand beside a bad one they stay, so "Gems
    // 10" keeps its 4. In the last case "D gems 5" is kept and the quest with the negative reward
    // is dropped, which leaves one.
    const Case cases[] = {
        {"not JSON", true, "{\"LifeTimeActive\":[{\"title\":", -1},
        {"empty file", true, "", -1},
        {"wrong root", true, "[1,2,3]", -1},
        {"list under the other key", true, list("DailyActive", good), -1},
        {"a number for the list", true, "{\"LifeTimeActive\":5}", -1},
        {"type 18", true, list("LifeTimeActive", withGoal("\"questType\":0", "\"questType\":18")),
         -1},
        {"negative amount", true,
         list("LifeTimeActive", withGoal("\"currentAmount\":4", "\"currentAmount\":-4")), -1},
        {"type as text", true,
         list("LifeTimeActive", withGoal("\"questType\":0", "\"questType\":\"0\"")), -1},
        {"fractional amount", true,
         list("LifeTimeActive", withGoal("\"currentAmount\":4", "\"currentAmount\":4.5")), -1},
        {"one bad quest among good", true, list("LifeTimeActive", good + ",{\"title\":7}"), 4},
        {"daily: bad root", false, "null", -1},
        {"daily: one good, one negative reward", false,
         list("DailyActive", withGoal("\"Gems 10\"", "\"D gems 5\"") + "," +
                                 withGoal("\"goldReward\":50", "\"goldReward\":-5")),
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with an empty folder, or a file set aside by an earlier case would
        // satisfy the check for ".bad". The preferences lived in that folder too, so they are
        // opened again before the coins are set.
        std::filesystem::remove_all(folder().Path());
        std::filesystem::create_directories(folder().Path());
        PlayerPrefs::Open(folder() / "prefs.db");
        PlayerPrefs::SetInt("Coins", 321);
        {
            // A normal run first writes both files, with one fossil counted so that they hold some
            // progress.
            QuestManager& q = Run(kDay1);
            Events(q, QuestType::CollectFossil, 1);
            q.SaveDaily();
            q.SaveLifeTime();
        }
        const char* damaged =
            c.lifeTimeFile ? QuestManager::kLifeTimeFile : QuestManager::kDailyFile;
        const char* other = c.lifeTimeFile ? QuestManager::kDailyFile : QuestManager::kLifeTimeFile;
        const std::string otherText = FileText(other);
        // The damage is done after the first run has saved and before the second one loads, so the
        // second Run below meets it as a game start would.
        WriteFile(damaged, c.text);

        QuestManager& q = Run(kDay1);
        EXPECT_TRUE(Exists(std::string(damaged) + ".bad"));
        EXPECT_EQ(FileText(other), otherText) << "the other file is not rewritten";
        EXPECT_EQ(PlayerPrefs::GetInt("Coins", 0), 321);
        if (c.lifeTimeFile) {
            const auto& l = q.lifeTimeQuest.LifeTimeActive;
            ASSERT_EQ(l.size(), lifeTime.size()) << "missing quests come back from the game's list";
            // With nothing usable the quest comes back from the game's own list, at zero. "Fossils
            // 2" is at zero in all the lifetime cases, because its stored progress was overwritten
            // with the damaged text.
            EXPECT_EQ(Amount(l, "Gems 10"), c.keptGems < 0 ? 0 : c.keptGems);
            EXPECT_EQ(Amount(l, "Fossils 2"), 0);
        } else {
            const auto& d = q.dailyQuest.DailyActive;
            ASSERT_EQ(d.size(), 4u) << "a short set is topped up from the pool";
            EXPECT_EQ(Titles(d).size(), 4u);
            if (c.keptGems > 0) {
                // The kept quest holds its progress of 4; the three added from the pool must
                // differ from it and from each other.
                EXPECT_EQ(Amount(d, "D gems 5"), 4);
            }
        }
        // What was usable is on disk again at once, whole, before any save.
        if (c.keptGems >= 0) {
            // Read before the saves below, so a clean file here can only have been written while
            // loading. Cases with nothing usable skip this check.
            EXPECT_TRUE(
                QuestListFromJson(FileText(damaged), c.lifeTimeFile ? kLifeTimeKey : kDailyKey)
                    .problem.empty());
        }
        // The next save writes a whole file again, which loads without complaint.
        q.SaveDaily();
        q.SaveLifeTime();
        EXPECT_TRUE(QuestListFromJson(FileText(damaged), c.lifeTimeFile ? kLifeTimeKey : kDailyKey)
                        .problem.empty());
    }
}

}  // namespace
}  // namespace siphon
