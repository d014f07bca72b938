#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/automation/AMUpgrader.h"
#include "game/automation/AutoMiner.h"
#include "game/automation/Spawner.h"
#include "game/core/PrefKeys.h"
#include "game/ore/Stacker.h"
#include "game/player/ToTarget.h"
#include "tests/game/selling_test_helpers.h"

namespace siphon {
namespace {

// The selling level with a machine whose pile lies at the origin, the
// player's stack above it, and a player probe to stand in the zones.
class MinerTest : public test::SellingLevel {
  protected:
    MinerTest() {
        World::BuildScope scope;
        GameObject* pile = GameObject::Create("Pile");
        miner = pile->AddComponent<AutoMiner>();
        GameObject* stackObject = GameObject::Create("PlayerStack");
        stackObject->transform().SetPosition(Vec3(0.0f, 2.0f, 0.0f));
        stack = stackObject->AddComponent<Stacker>();
        miner->playerStack = stack;
        GameObject* probe = GameObject::Create("PlayerProbe");
        probe->tag = "Player";
        player = probe->AddComponent<SphereCollider>(0.5f);
    }
    int Pile() const { return miner->pileCount(); }

    AutoMiner* miner = nullptr;
    Stacker* stack = nullptr;
    Collider* player = nullptr;
};

TEST_F(MinerTest, PileSlotsLaySixToALayerInTwoColumnsAndThreeRows) {
    const Vec3 slots[] = {{-0.18f, 0, 0.55f},    {0.18f, 0, 0.55f},   {-0.18f, 0, 0},
                          {0.18f, 0, 0},         {-0.18f, 0, -0.55f}, {0.18f, 0, -0.55f},
                          {-0.18f, 0.18f, 0.55f}};
    for (int c = 0; c < 7; ++c)
        EXPECT_LT(glm::distance(AutoMiner::PileSlot(c), slots[c]), 1e-5f) << c;
}

TEST_F(MinerTest, APieceEveryDelayUntilTheStorageIsFullAndTheClockWaitsMeanwhile) {
    miner->delay = 5.0f;
    miner->maxCount = 2;
    app.StepFrames(test::FramesOf(4.9f));
    EXPECT_EQ(Pile(), 0);
    app.StepFrames(test::FramesOf(0.2f));
    EXPECT_EQ(Pile(), 1);
    app.StepFrames(test::FramesOf(5.0f));
    EXPECT_EQ(Pile(), 2);
    app.StepFrames(test::FramesOf(20.0f));
    EXPECT_EQ(Pile(), 2);
    EXPECT_LT(miner->timer(), 0.2f) << "a full pile stops the clock";
    EXPECT_EQ(miner->transform().GetChild(0)->gameObject()->GetComponent<Ore>()->Cost, 1);
}

TEST_F(MinerTest, ThePlayerTakesOnePieceAStepNewestFirstAndNothingWithAFullStack) {
    for (int cost : {1, 2, 3}) miner->SpawnInStack(cost);
    stack->MaxCount = 2;
    miner->OnTriggerStay(player);
    EXPECT_EQ(Pile(), 2);
    EXPECT_EQ(stack->count(), 1);
    EXPECT_EQ(stack->transform().GetChild(0)->gameObject()->GetComponent<Ore>()->Cost, 3);
    miner->OnTriggerStay(player);
    miner->OnTriggerStay(player);  // the stack is full now
    EXPECT_EQ(stack->count(), 2);
    EXPECT_EQ(Pile(), 1);
    EXPECT_EQ(miner->Save(), std::vector<int>{1});
}

class PadTest : public MinerTest {
  protected:
    PadTest() {
        World::BuildScope scope;
        machine = GameObject::Create("Machine");
        machine->SetActive(false);
        GameObject* padObject = GameObject::Create("Pad");
        pad = padObject->AddComponent<Spawner>();
        pad->UnlockObj = machine;
        pad->DropPoint = machine;
        pad->EText = GameObject::Create("Cost")->AddComponent<Text>();
        pad->square = GameObject::Create("Square")->AddComponent<Image>();
        pad->EnergyRocket = Template("Spark", [](GameObject& g) { g.AddComponent<ToTarget>(); });
    }
    int Sparks() const {
        int n = 0;
        for (Transform* root : SceneManager::GetActiveScene()->rootTransforms())
            n += root->gameObject()->name == "Spark" && !root->gameObject()->destroyed();
        return n;
    }
    void Stand(int steps) {
        for (int k = 0; k < steps; ++k) pad->OnTriggerStay(player);
    }
    GameObject* machine = nullptr;
    Spawner* pad = nullptr;
};

TEST_F(PadTest, AtZeroCashThePadTurnsGreyAndTakesNothing) {
    Stand(5);
    EXPECT_EQ(pad->Cost, 300);
    EXPECT_EQ(pad->square->color, Spawner::kIdle);
    EXPECT_EQ(Sparks(), 0);
}

TEST_F(PadTest, PayingAllTheCashShowsWhatIsLeftAndTheRestStartsOverNextTime) {
    level->UpdateCash(250);
    Stand(1);
    EXPECT_EQ(pad->square->color, Spawner::kPaying);
    Stand(300);
    EXPECT_EQ(level->Cash(), 0);
    EXPECT_EQ(pad->Cost, 50);
    EXPECT_EQ(pad->EText->text, "50");
    EXPECT_EQ(pad->square->color, Spawner::kIdle);
    EXPECT_EQ(Sparks(), 250);
    EXPECT_FALSE(machine->activeSelf());
    EXPECT_EQ(prefs::kMinerUnlocked.Get(), 0);
}

TEST_F(PadTest, TheLastUnitUnlocksTheMachineForGood) {
    level->UpdateCash(400);
    Stand(300);
    EXPECT_EQ(level->Cash(), 100);
    EXPECT_TRUE(machine->activeSelf());
    EXPECT_FALSE(pad->gameObject()->activeSelf());
    EXPECT_EQ(prefs::kMinerUnlocked.Get(), 1);
}

class MinerStationTest : public MinerTest {
  protected:
    MinerStationTest() {
        World::BuildScope scope;
        station = GameObject::Create("Post")->AddComponent<AMUpgrader>();
        station->miner = miner;
        station->AMStackerCost = GameObject::Create("StorageCost")->AddComponent<Text>();
        station->AMStackerNext = GameObject::Create("StorageNext")->AddComponent<Text>();
        station->AMSpeedCost = GameObject::Create("SpeedCost")->AddComponent<Text>();
        station->AMSpeedNext = GameObject::Create("SpeedNext")->AddComponent<Text>();
    }
    AMUpgrader* station = nullptr;
};

TEST_F(MinerStationTest, TheProductionIntervalStaysBetweenAFifthOfASecondAndFiveSeconds) {
    struct Case {
        float b, c;  // a linear formula: b x level + c
        float interval;
    };
    level->AMSpeedLevel = 3;
    for (Case k : {Case{0, 0.05f, 0.2f}, Case{0, 9.0f, 5.0f}, Case{-0.5f, 5.5f, 4.0f}}) {
        level->CoefData.AM_GemProdSpeedCoef = CoefSet{0, k.b, k.c, 1, 1};
        station->CheckValue();
        EXPECT_FLOAT_EQ(miner->delay, k.interval) << k.c;
    }
}

TEST_F(MinerStationTest, AStorageRowShowsTheNextLevelsPriceInPlainDigitsOrWhereItGoesOn) {
    level->AMStackerLevel = 3;
    level->levelLimits.amStackLimits = {0, 2, 4, 6};
    station->CheckValue();
    station->MaxAMStackerLevel = 4;
    station->CheckCosts();
    const int price = level->CoefData.AM_StorageCostCoef.GetGeneratedValue(4, 10, 0);
    EXPECT_EQ(station->AMStackerCost->text, std::to_string(price));
    EXPECT_EQ(miner->maxCount, level->CoefData.AM_StorageValueCoef.GetGeneratedValue(3, 10, 0));

    level->UpdateCash(price);
    station->UpgradeStacker();
    EXPECT_EQ(level->AMStackerLevel, 4);
    EXPECT_EQ(level->Cash(), 0);
    EXPECT_EQ(miner->maxCount, level->CoefData.AM_StorageValueCoef.GetGeneratedValue(4, 10, 0));
    station->MaxAMStackerLevel = 3;
    station->CheckCosts();
    EXPECT_FALSE(station->AMStackerCost->gameObject()->activeSelf());
    EXPECT_TRUE(station->AMStackerNext->gameObject()->activeSelf());
}

}  // namespace
}  // namespace siphon
