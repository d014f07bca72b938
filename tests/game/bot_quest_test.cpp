/*
 * Lets the bot play the real game until a three-gem quest is reached and claimed, then checks its
 * pay, the closing of the panel and the return to digging. The quests are put in after the planet
 * has started, and each later wait carries on from the state the previous one left.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/meta/QuestCanvas.h"
#include "game/meta/QuestManager.h"
#include "game/ui/GameCanvas.h"
#include "tests/game/bot_game_fixture.h"
#include "tests/game/quest_test_helpers.h"

namespace siphon {
namespace {

using test::MakeQuest;

class BotQuestTest : public test::BotGame {};

TEST_F(BotQuestTest, TheBotClaimsAReachedQuestThroughThePanelAndDigsOn) {
    auto* quests = dynamic_cast<QuestManager*>(Core().questManager.component());
    ASSERT_NE(quests, nullptr);
    quests->lifeTimeQuest.LifeTimeActive = {MakeQuest("Gems 3", QuestType::CollectGems, 3, 50),
                                            MakeQuest("Gems 500", QuestType::CollectGems, 500)};
    quests->SetQuestTypeList();
    const int coins = Level().Coins();
    const Quest& quest = quests->lifeTimeQuest.LifeTimeActive[0];
    // The goal turning inactive is the sign of the claim; reaching three gems alone does not end
    // the wait.
    ASSERT_TRUE(PlayUntil(180.0f, [&] { return !quest.questGoal.isActive; }))
        << "claimed within three minutes of play";
    EXPECT_EQ(Level().Coins(), coins + 50);

    const QuestCanvas* panel =
        Level().gameCanvas->gameObject()->GetComponentInChildren<QuestCanvas>(true);
    EXPECT_TRUE(PlayUntil(5.0f, [&] { return !panel->gameObject()->activeSelf(); }))
        << "and closes the panel again";
    // The second quest needs 500 gems, so its count can still rise after the claim.
    const int gems = quests->lifeTimeQuest.LifeTimeActive[1].questGoal.currentAmount;
    EXPECT_TRUE(PlayUntil(60.0f, [&] {
        return quests->lifeTimeQuest.LifeTimeActive[1].questGoal.currentAmount > gems + 5;
    })) << "then goes back to digging";
    EXPECT_GE(bot().stats().questClaimTaps, 1);
}

}  // namespace
}  // namespace siphon
