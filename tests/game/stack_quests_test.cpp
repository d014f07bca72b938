/*
 * Drives the player's stack on a loaded planet scene and checks what it reports outward: quest
 * events, in-use flags, combo calls and vibration. SetUp starts the planet first, takes the stack
 * from the level, and then puts a recording component in place as the quest manager. Each test
 * acts on the stack and reads that recorder, clearing its event list whenever an earlier report
 * would blur the next check.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/platform/Haptics.h"
#include "game/core/IQuestManager.h"
#include "game/core/QuestType.h"
#include "game/ore/GemPool.h"
#include "game/ore/Ore.h"
#include "game/ore/Stacker.h"
#include "game/ore/StackerQuests.h"
#include "game/ui/GameCanvas.h"
#include "tests/game/game_test_helpers.h"

namespace siphon {
namespace {

// Records what the stack tells the quest bookkeeping.
class QuestLog : public Behaviour, public IQuestManager, public IPowerQuests {
  public:
    void SetDailyQuests() override {}
    void LoadDaily() override {}
    void LoadLifeTime() override {}
    void SetQuestTypeList() override {}
    void QuestUpdate(int value) override { events.push_back(value); }
    void SetMagnetInUse(bool inUse) override { magnet = inUse; }
    void SetStackerInUse(bool inUse) override { stacker = inUse; }
    void SetSuckerInUse(bool inUse) override { sucker = inUse; }
    // The four combo hooks share one counter, so a test sees how many combo calls came in but not
    // which ones.
    void MagnetStackerCombo() override { ++combos; }
    void SuckerMagnetCombo() override { ++combos; }
    void StackerSuckerCombo() override { ++combos; }
    void AllPowerCombo() override { ++combos; }

    std::vector<int> events;
    bool magnet = false;
    bool stacker = false;
    bool sucker = false;
    int combos = 0;
};

class StackQuestsTest : public test::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        StartOnPlanet();
        // The level holds the stack under another type, hence the cast. A failed ASSERT in SetUp
        // makes gtest skip the test body, so the tests can use the pointer unchecked.
        stack = dynamic_cast<Stacker*>(Level().stacker.Get());
        ASSERT_NE(stack, nullptr) << "the planet scene carries the player's stack";
        quests = GameObject::Create("QuestLog")->AddComponent<QuestLog>();
        Core().questManager = quests;
    }
    // Takes a pooled piece of value 2 and hands it a made-up collision with an object tagged
    // "Ground", so it counts as landed without any frame being stepped.
    Ore* LandedPiece() {
        GameObject* go = GemPool::Instance()->GetFromPool(2, &Level().OresSet->transform(),
                                                          Vec3(0.0f, 200.0f, 0.0f), Identity());
        Ore* ore = go->GetComponent<Ore>();
        GameObject* ground = GameObject::Create("Ground");
        ground->tag = "Ground";
        Collision c;
        c.gameObject = ground;
        ore->OnCollisionEnter(c);
        return ore;
    }

    Stacker* stack = nullptr;
    QuestLog* quests = nullptr;
};

TEST_F(StackQuestsTest, PickupsReportTheirSourceAndVibrateOnlyWhenVibrationIsOn) {
    struct Case {
        bool fromAuto;
        bool haptic;
        QuestType reported;
    };
    for (Case c : {Case{false, true, QuestType::CollectGems},
                   Case{true, true, QuestType::CollectAutoMinerGem},
                   Case{false, false, QuestType::CollectGems}}) {
        Level().gameCanvas->isHaptic = c.haptic;
        quests->events.clear();
        // The impact counter is global and keeps its value between cases, so the check uses the
        // difference.
        const int vibrations = Haptics::lightImpactCount();
        const int count = stack->count();
        stack->AddToStack(LandedPiece(), c.fromAuto);
        EXPECT_EQ(stack->count(), count + 1);
        EXPECT_EQ(quests->events, std::vector<int>{static_cast<int>(c.reported)});
        EXPECT_EQ(Haptics::lightImpactCount() - vibrations, c.haptic ? 1 : 0);
    }
    // A piece that has not landed is refused and reports nothing.
    quests->events.clear();
    // This piece gets no ground collision, which is the one thing LandedPiece adds.
    GameObject* falling =
        GemPool::Instance()->GetFromPool(1, nullptr, Vec3(0.0f, 200.0f, 0.0f), Identity());
    const int count = stack->count();
    stack->AddToStack(falling->GetComponent<Ore>(), false);
    EXPECT_EQ(stack->count(), count);
    EXPECT_TRUE(quests->events.empty());
}

TEST_F(StackQuestsTest, EachPowerMarksItselfInUseWhileItRunsAndReportsItsQuest) {
    stack->MagnetPower();
    stack->StackPower();
    stack->SuckPower();
    EXPECT_TRUE(quests->magnet);
    EXPECT_TRUE(quests->stacker);
    EXPECT_TRUE(quests->sucker);
    EXPECT_EQ(quests->events, (std::vector<int>{static_cast<int>(QuestType::UseMagnet),
                                                static_cast<int>(QuestType::UseStackBoost),
                                                static_cast<int>(QuestType::UseSuckerBoost)}));
    // Nine is the sum over all four combo hooks after three powers have started.
    EXPECT_EQ(quests->combos, 9);
    // The powers run for ten seconds, and the extra 0.2 s lets their ends be handled.
    app().StepFrames(test::Frames(10.2f));
    EXPECT_FALSE(quests->magnet);
    EXPECT_FALSE(quests->stacker);
    EXPECT_FALSE(quests->sucker);
}

}  // namespace
}  // namespace siphon
