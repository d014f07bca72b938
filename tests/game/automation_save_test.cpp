#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/automation/AMUpgrader.h"
#include "game/automation/AutoMiner.h"
#include "game/automation/Worker.h"
#include "game/automation/WorkerController.h"
#include "game/automation/WorkerStacker.h"
#include "game/core/PrefKeys.h"
#include "game/persistence/SaveDataManager.h"
#include "tests/game/save_test_helpers.h"

namespace siphon {
namespace {

using test::Frames;
using test::GameTest;
using test::Saver;

class AutomationSaveTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        app().AddService(std::make_unique<PhysicsWorld>());
    }
    static WorkerController& Station() {
        return *dynamic_cast<WorkerController*>(Level().workerController.component());
    }
    static AutoMiner& Miner() {
        return *dynamic_cast<AMUpgrader*>(Level().aMUpgrader.component())->miner;
    }
    void Revisit() {
        LogCapture log;
        SceneManager::LoadScene(1);
        for (int f = 0; f < Frames(0.3f) && !log.Contains("Load complete"); ++f)
            app().StepFrames(1);
    }
};

// Both workers' stacks and the machine's pile go into the planet file and come
// back on the next visit, and the paid machine stands there again.
TEST_F(AutomationSaveTest, WorkerStacksAndTheMinersPileSurviveARevisit) {
    prefs::kUnlockedLevel.Set(2);
    prefs::kW1Level.Set(2);
    prefs::kW2Level.Set(2);
    prefs::kMinerUnlocked.Set(1);
    StartOnPlanet();
    app().StepFrames(Frames(0.3f));
    ASSERT_TRUE(Miner().gameObject()->activeInHierarchy());
    for (int cost : {2, 3}) Station().Worker1->stacker->SpawnInStack(cost);
    Station().Worker2->stacker->SpawnInStack(5);
    for (int k = 0; k < 4; ++k) Miner().SpawnInStack(1 + k % 2);
    const std::vector<int> w1 = Station().Worker1->stacker->Save();
    const std::vector<int> w2 = Station().Worker2->stacker->Save();
    const std::vector<int> pile = Miner().Save();
    ASSERT_GE(w1.size(), 2u);
    ASSERT_GE(pile.size(), 4u);
    Saver().SaveJsonData();

    Revisit();
    app().StepFrames(Frames(0.3f));  // the worker station applies the levels at 0.2 s
    EXPECT_TRUE(Miner().gameObject()->activeInHierarchy());
    EXPECT_EQ(Station().Worker1->stacker->Save(), w1);
    EXPECT_EQ(Station().Worker1->stacker->count(), static_cast<int>(w1.size()));
    EXPECT_EQ(Station().Worker2->stacker->Save(), w2);
    EXPECT_EQ(Miner().Save(), pile);
}

}  // namespace
}  // namespace siphon
