/*
 * Checks what the player sees and receives when a quest reaches its goal: the notice, the lit
 * button, the panel's rows and marks, the coins and the saved files. Events enter through the
 * quest manager, show up as notices and a highlight on the game canvas, and rewards are claimed by
 * clicking buttons in the panel. The fixture swaps the quest lists and rebuilds the type index
 * before a test sends its first event. One gem event moves several quests at once, so the expected
 * numbers follow from the goals chosen in SetUp.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/meta/QuestCanvas.h"
#include "game/meta/QuestCompleteItem.h"
#include "game/meta/QuestItem.h"
#include "game/meta/QuestJson.h"
#include "game/persistence/SaveDataManager.h"
#include "game/ui/GameCanvas.h"
#include "tests/game/quest_test_helpers.h"

namespace siphon {
namespace {

using test::MakeQuest;

// The real start and planet scenes, with a known quest set in place of the authored one.
class QuestPanelTest : public test::QuestTest {
  protected:
    void SetUp() override {
        QuestTest::SetUp();
        StartOnPlanet();
        quests = dynamic_cast<QuestManager*>(Core().questManager.component());
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use these
        // pointers without checking them again.
        ASSERT_NE(quests, nullptr) << "the start scene puts the quests beside the core";
        // The gem goals are staggered: the second gem completes "D gems 2" and "D gems 2b", the
        // third completes "Gems 3", and "D gems 5" stays open until the fifth. Quests without a
        // stated reward get MakeQuest's default of 10.
        quests->lifeTimeQuest.LifeTimeActive = {
            MakeQuest("Gems 3", QuestType::CollectGems, 3, 50),
            MakeQuest("Fossils 2", QuestType::CollectFossil, 2)};
        quests->dailyQuest.DailyActive = {MakeQuest("D gems 2", QuestType::CollectGems, 2, 15),
                                          MakeQuest("D gems 5", QuestType::CollectGems, 5),
                                          MakeQuest("D gems 2b", QuestType::CollectGems, 2, 20),
                                          MakeQuest("D fossil", QuestType::CollectFossil, 1)};
        // Must come after both lists are replaced, because QuestUpdate finds the quests of a type
        // through this index.
        quests->SetQuestTypeList();
        canvas = Level().gameCanvas.Get();
        // Inactive objects are included because a closed panel is inactive.
        panel = canvas->gameObject()->GetComponentInChildren<QuestCanvas>(true);
        ASSERT_NE(panel, nullptr);
    }

    void Gems(int n) {
        for (int i = 0; i < n; ++i) quests->QuestUpdate(static_cast<int>(QuestType::CollectGems));
    }
    int Notices() const {
        return static_cast<int>(
            canvas->QuestCompletePoint->GetComponentsInChildren<QuestCompleteItem>().size());
    }
    bool Badge() const { return canvas->QuestComplete->activeSelf(); }
    // Finds a row by its tab and its place among its siblings, which is the order on screen, not
    // by its position in questItems. Returns null when the tab has no such row.
    QuestItem* Row(bool lifeTime, int k) const {
        for (const Ref<QuestItem>& row : panel->questItems)
            if (row->isLifeTime == lifeTime && row->transform().GetSiblingIndex() == k)
                return row.Get();
        return nullptr;
    }
    static void Tap(const Ref<GameObject>& object) {
        ASSERT_TRUE(object);
        // Click reports false for a button that is not interactable, so a tap that does nothing
        // fails the test.
        ASSERT_TRUE(object->GetComponent<Button>()->Click());
    }

    QuestManager* quests = nullptr;
    GameCanvas* canvas = nullptr;
    QuestCanvas* panel = nullptr;
};

TEST_F(QuestPanelTest, AReachedQuestIsAnnouncedOnceAndLaterEventsOnlyHighlightTheButton) {
    Gems(1);
    EXPECT_EQ(Notices(), 0);
    EXPECT_FALSE(Badge());
    Gems(1);  // both daily "gems 2" quests reach their goal
    EXPECT_EQ(Notices(), 2);
    EXPECT_TRUE(Badge());
    EXPECT_TRUE(Core().questMarker);
    app().StepFrames(test::Frames(0.3f));
    const auto both = canvas->QuestCompletePoint->GetComponentsInChildren<QuestCompleteItem>();
    ASSERT_EQ(both.size(), 2u);
    // Screen y grows upwards, so the upper edge of the second notice may be no higher than the
    // lower edge of the first.
    EXPECT_LE(both[1]->GetComponent<RectTransform>()->ScreenRect().max.y,
              both[0]->GetComponent<RectTransform>()->ScreenRect().min.y)
        << "the second notice sits below the first";

    // Switched off by hand here and again below, so that a lit button afterwards can only come
    // from the event that follows.
    canvas->QuestComplete->SetActive(false);
    Gems(1);  // the lifetime quest reaches its goal too
    EXPECT_EQ(Notices(), 3);
    canvas->QuestComplete->SetActive(false);
    Gems(1);
    EXPECT_EQ(Notices(), 3) << "no second notice for a quest";
    EXPECT_TRUE(Badge()) << "but the button lights up again";
    // The goal was 2, but a quest that is reached and not yet claimed keeps counting, here through
    // all four gems.
    EXPECT_EQ(quests->dailyQuest.DailyActive[0].questGoal.currentAmount, 4);

    // The notice shows its title and goes away by itself.
    auto* notice = canvas->QuestCompletePoint->GetComponentInChildren<QuestCompleteItem>();
    EXPECT_EQ(notice->Info->text, "D gems 2");
    app().StepFrames(test::Frames(3.0f));
    EXPECT_EQ(Notices(), 0);
}

TEST_F(QuestPanelTest, ClaimingPaysTheCoinsOnceMarksTheRowAndWritesTheFileAtOnce) {
    Gems(2);
    const int coins = Level().Coins();
    Tap(canvas->QuestButton);
    ASSERT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_FALSE(Badge()) << "opening the panel takes the highlight off";
    EXPECT_FALSE(Core().questMarker);
    EXPECT_TRUE(panel->QuestDailyMark->activeSelf());
    EXPECT_FALSE(panel->QuestLifeMark->activeSelf());
    EXPECT_EQ(panel->daily, 2);

    QuestItem* first = Row(false, 0);
    QuestItem* waiting = Row(false, 1);
    EXPECT_EQ(first->ProgressText->text, "Completed!");
    // "D gems 5" has both gems but not its goal, so it shows its count and its button refuses the
    // click.
    EXPECT_EQ(waiting->ProgressText->text, "2/5");
    EXPECT_FALSE(waiting->ClaimButton->IsInteractable());
    EXPECT_FALSE(waiting->ClaimButton->Click());

    ASSERT_TRUE(first->ClaimButton->Click());
    EXPECT_EQ(Level().Coins(), coins + 15);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", 0), coins + 15);
    EXPECT_TRUE(first->Claimed->activeSelf());
    EXPECT_FALSE(first->ClaimButton->gameObject()->activeSelf());
    EXPECT_TRUE(panel->QuestDailyMark->activeSelf()) << "one more daily reward waits";
    // Read straight after the click, with no frame stepped and no save called, so the claim itself
    // must have written the file. A claimed quest is stored with isActive false.
    const auto saved = QuestListFromJson(FileText(QuestManager::kDailyFile), kDailyKey);
    ASSERT_EQ(saved.quests.size(), 4u);
    EXPECT_FALSE(saved.quests[0].questGoal.isActive)
        << "the claim is on disk before any level save";

    // Row 2 is "D gems 2b" with a reward of 20, which makes 15 + 20 = 35 in all. No daily reward
    // is left after it, so the daily mark goes out.
    ASSERT_TRUE(Row(false, 2)->ClaimButton->Click());
    EXPECT_EQ(Level().Coins(), coins + 35);
    EXPECT_FALSE(panel->QuestDailyMark->activeSelf());

    // A claimed quest neither counts nor pays again.
    Gems(3);
    // Three more gems arrived, yet the claimed quest stays at the 2 it was claimed with.
    EXPECT_EQ(quests->dailyQuest.DailyActive[0].questGoal.currentAmount, 2);
    EXPECT_FALSE(quests->Claim(false, 0).has_value());
    EXPECT_EQ(Level().Coins(), coins + 35);

    // The lifetime quest reached meanwhile keeps the button lit after the panel closes.
    Tap(panel->transform().Find("Panel/Close")->gameObject());
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_TRUE(Badge());
}

TEST_F(QuestPanelTest, ClosingThePanelWithNothingLeftPutsTheButtonOut) {
    Gems(3);
    Tap(canvas->QuestButton);
    Gems(1);  // gems still flying in light the button under the open panel
    EXPECT_TRUE(Badge());
    // Claims whatever can be claimed on both tabs. Four is the length of the daily list; the
    // lifetime tab has two rows, and for the other two places Row returns null.
    for (bool lifeTime : {false, true}) {
        panel->ShowTab(lifeTime);
        for (int k = 0; k < 4; ++k)
            if (QuestItem* row = Row(lifeTime, k); row && row->ClaimButton->IsInteractable())
                row->ClaimButton->Click();
    }
    EXPECT_EQ(panel->daily + panel->life, 0);
    panel->Close();
    EXPECT_FALSE(Badge()) << "nothing waits, so nothing calls the player back";
    EXPECT_FALSE(Core().questMarker);
}

TEST_F(QuestPanelTest, OpeningScrollsTheLifetimeListToItsFirstReward) {
    // A reference to the manager's own list, so the changes below take effect there.
    auto& list = quests->lifeTimeQuest.LifeTimeActive;
    list.clear();
    // Only the quest at index 9 needs a single gem; the others need 99. One event therefore leaves
    // exactly one reward, well down the list.
    for (int k = 0; k < 12; ++k)
        list.push_back(
            MakeQuest("Far " + std::to_string(k), QuestType::CollectGems, k == 9 ? 1 : 99));
    quests->SetQuestTypeList();
    Gems(1);
    Tap(canvas->QuestButton);
    panel->ShowTab(true);
    app().StepFrames(1);
    const auto* view = panel->lifeTab->GetComponent<RectTransform>();
    const auto* claim = Row(true, 9)->ClaimButton->GetComponent<RectTransform>();
    EXPECT_TRUE(view->ContainsScreenPoint(claim->ScreenRect().center()))
        << "the reached quest at row 10 of 12 is in view";
}

TEST_F(QuestPanelTest, ALevelSaveWritesBothQuestFiles) {
    Gems(1);
    auto* saver = dynamic_cast<SaveDataManager*>(Level().saveDataManager.component());
    ASSERT_NE(saver, nullptr);
    // Neither quest file is saved directly here, so both have to be written by the level save.
    // Flush must come before the reads, as the writes may still be pending until then.
    saver->SaveJsonData();
    saver->Flush();  // what focus loss and quitting wait for
    EXPECT_EQ(QuestListFromJson(FileText(QuestManager::kLifeTimeFile), kLifeTimeKey).quests,
              quests->lifeTimeQuest.LifeTimeActive);
    EXPECT_EQ(QuestListFromJson(FileText(QuestManager::kDailyFile), kDailyKey).quests,
              quests->dailyQuest.DailyActive);
}

}  // namespace
}  // namespace siphon
