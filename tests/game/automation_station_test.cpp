#include <gtest/gtest.h>

#include <variant>

#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/automation/Worker.h"
#include "game/automation/WorkerController.h"
#include "game/automation/WorkerStacker.h"
#include "game/core/IQuestManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/QuestType.h"
#include "tests/game/game_test_helpers.h"

namespace siphon {
namespace {

using test::GameTest;

class RecordingQuests : public Behaviour, public IQuestManager {
  public:
    void SetDailyQuests() override {}
    void LoadDaily() override {}
    void LoadLifeTime() override {}
    void SetQuestTypeList() override {}
    void QuestUpdate(int value) override { reported.push_back(value); }
    std::vector<int> reported;
};

// The real planet 1 with its worker station; both workers start as the store says.
class WorkerStationTest : public GameTest {
  protected:
    void Start(int w1 = 1, int w2 = 1, int unlocked = 1) {
        prefs::kW1Level.Set(w1);
        prefs::kW2Level.Set(w2);
        prefs::kUnlockedLevel.Set(unlocked);
        StartOnPlanet();
        app().StepFrames(test::Frames(0.3f));  // the station's CheckValue runs at 0.2 s
        station = dynamic_cast<WorkerController*>(Level().workerController.component());
        ASSERT_NE(station, nullptr);
        quests = GameObject::Create("Quests")->AddComponent<RecordingQuests>();
        Core().questManager = quests;
    }
    void SetCash(int cash) { Level().UpdateCash(cash - Level().Cash()); }
    static bool Hired(const Ref<Worker>& w) { return w->gameObject()->activeInHierarchy(); }
    static std::string Param(const AnalyticsEvent& e, const char* key) {
        const ParamValue* v = e.params.Find(key);
        if (!v) return "<missing>";
        if (const int* i = std::get_if<int>(v)) return std::to_string(*i);
        return std::get<std::string>(*v);
    }
    const GameCoef& Coef() { return Level().CoefData; }

    WorkerController* station = nullptr;
    RecordingQuests* quests = nullptr;
};

TEST_F(WorkerStationTest, HiringShowsTheWorkerReportsTheUnlockChargesAndSetsTheCapacity) {
    Start();
    struct Case {
        int worker;
        QuestType quest;
        const char* target;
    };
    for (Case c : {Case{1, QuestType::Worker1Unlock, "Worker1"},
                   Case{2, QuestType::Worker2Unlock, "Worker2"}}) {
        SCOPED_TRACE(c.worker);
        const CoefSet& cost = c.worker == 1 ? Coef().W1StackerCostCoef : Coef().W2StackerCostCoef;
        const CoefSet& count =
            c.worker == 1 ? Coef().W1StackerCountCoef : Coef().W2StackerCountCoef;
        Ref<Worker>& worker = c.worker == 1 ? station->Worker1 : station->Worker2;
        ASSERT_FALSE(Hired(worker));
        const int price = cost.GetGeneratedValue(1, 10, 0);
        SetCash(price + 7);
        Analytics().Clear();
        quests->reported.clear();
        c.worker == 1 ? station->UpgradeW1() : station->UpgradeW2();
        EXPECT_TRUE(Hired(worker));
        EXPECT_EQ(quests->reported, std::vector<int>{static_cast<int>(c.quest)});
        EXPECT_EQ(Level().Cash(), 7);
        EXPECT_EQ(c.worker == 1 ? Level().W1Level : Level().W2Level, 2);
        EXPECT_EQ(worker->stacker->MaxCount, count.GetGeneratedValue(2, 10, 0));
        const AnalyticsEvent* e = Analytics().Last("upgradePurchased");
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(Param(*e, "upgradeTarget"), c.target);
        EXPECT_EQ(Param(*e, "upgradeType"), "Stacker");
        EXPECT_EQ(Param(*e, "upgradeCost"), std::to_string(price));
        // A second purchase enlarges the stack and reports no unlock.
        quests->reported.clear();
        c.worker == 1 ? station->UpgradeW1() : station->UpgradeW2();
        EXPECT_TRUE(quests->reported.empty());
        EXPECT_EQ(worker->stacker->MaxCount, count.GetGeneratedValue(3, 10, 0));
    }
    // Both purchases live in the store.
    EXPECT_EQ(prefs::kW1Level.Get(), 3);
    EXPECT_EQ(prefs::kW2Level.Get(), 3);
}

TEST_F(WorkerStationTest, CappedRowsNameTheNextPlanetOrSayThereIsNone) {
    Start();
    SetCash(1000000);
    struct Case {
        int level;
        const char* next;
    };
    // Planet 1 caps worker 1 at level 1; the caps run 1, 2, 2, 3, 3, 4, ... on planets 1, 2, 3, ...
    for (Case c : {Case{4, "Upgrade in Planet 6"}, Case{2, "Upgrade in Planet 2"},
                   Case{20, "No More Upgrades"}}) {
        SCOPED_TRACE(c.level);
        station->W1Level = c.level;
        station->MaxW1Level = 1;
        station->CheckCosts();
        EXPECT_EQ(station->W1Text->text, "LEVEL " + std::to_string(c.level));
        EXPECT_EQ(station->W1Cost->text, "???");
        EXPECT_EQ(station->W1Next->text, c.next);
        EXPECT_TRUE(station->W1NextLevel->activeSelf());
        EXPECT_FALSE(station->W1Up->interactable);
    }
}

TEST_F(WorkerStationTest, TheBuyButtonNeedsTheWholePrice) {
    Start();
    station->MaxW1Level = 1;
    const int price = station->W1Price();
    for (int cash : {price, price - 1}) {
        SetCash(cash);
        station->CheckCosts();
        EXPECT_EQ(station->W1Up->interactable, cash == price) << cash;
        EXPECT_FALSE(station->W1NextLevel->activeSelf());
    }
}

TEST_F(WorkerStationTest, StoredLevelsShowTheWorkersOnEveryPlanetAndLeavingHidesThem) {
    Start(1, 3, 4);
    EXPECT_FALSE(Hired(station->Worker1));
    EXPECT_TRUE(Hired(station->Worker2));
    EXPECT_EQ(station->Worker2->stacker->MaxCount,
              Coef().W2StackerCountCoef.GetGeneratedValue(3, 10, 0));
    station->LevelEnd();
    EXPECT_FALSE(Hired(station->Worker2));
}

TEST_F(WorkerStationTest, StandingInTheStationOpensThePopupWithThisPlanetsCaps) {
    Start();
    GameObject* probe = GameObject::Create("PlayerProbe");
    probe->tag = "Player";
    Collider* player = probe->AddComponent<SphereCollider>(0.5f);
    station->OnTriggerEnter(player);
    EXPECT_TRUE(station->UIPopUp->activeSelf());
    EXPECT_EQ(station->MaxW1Level, 1);
    EXPECT_EQ(station->MaxW2Level, 0);
    EXPECT_EQ(station->W2Cost->text, "???");  // worker 2 is hired from planet 2 on
    station->OnTriggerExit(player);
    EXPECT_FALSE(station->UIPopUp->activeSelf());
}

}  // namespace
}  // namespace siphon
