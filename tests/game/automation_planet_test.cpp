#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

#include "content/planets/PlanetData.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/automation/Worker.h"
#include "game/automation/WorkerController.h"
#include "game/automation/WorkerStacker.h"
#include "game/core/PrefKeys.h"
#include "game/ore/Stacker.h"
#include "game/player/PlayerCtrl.h"
#include "game/selling/Gears.h"
#include "tests/game/game_test_helpers.h"

namespace siphon {
namespace {

using test::GameTest;

class WorkerPlanetTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        app().AddService(std::make_unique<PhysicsWorld>());
        SetPlanetDataFolder(std::filesystem::path(SIPHON_BINARY).parent_path() / "planets");
    }
    void TearDown() override {
        GameTest::TearDown();
        SetPlanetDataFolder({});
    }
};

// Planet 1 with both workers hired and the player standing still: the workers
// walk the navigation mesh to the loose pieces around the start, carry them
// to the selling station and the conveyor turns them into bills.
TEST_F(WorkerPlanetTest, BothWorkersCollectAndSellTheLooseOreWithoutThePlayer) {
    prefs::kUnlockedLevel.Set(2);  // worker 2 is hired from planet 2 on
    prefs::kW1Level.Set(2);
    prefs::kW2Level.Set(2);
    StartOnPlanet();
    app().StepFrames(test::Frames(0.5f));
    auto* station = dynamic_cast<WorkerController*>(Level().workerController.component());
    ASSERT_NE(station, nullptr);
    // The first mesh is built on background threads: on a busy machine it can
    // take longer than the half second of game time stepped so far.
    for (int wait = 0; wait < 3000 && NavMesh::PolygonCount() == 0; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        app().StepFrames(1);
    }
    ASSERT_GT(NavMesh::PolygonCount(), 0);
    auto* playerStack = dynamic_cast<Stacker*>(Level().stacker.component());
    ASSERT_NE(playerStack, nullptr);
    const int carriedByPlayer = playerStack->count();  // what lay at its feet at the start
    // Pieces freed around the cap, out of the player's reach.
    const Vec3 start = Level().player->transform().position();
    for (int k = 0; k < 10; ++k) {
        const float a = 0.6f * static_cast<float>(k);
        Level().SpawnOre(k % 3, start + Vec3(5.0f * std::cos(a), 0.8f, 5.0f * std::sin(a)), true);
    }
    app().StepFrames(test::Frames(2.0f));
    Transform& loose = Level().OresSet->transform();
    ASSERT_GE(loose.childCount(), 8) << "the pieces have landed";
    auto* gears = dynamic_cast<Gears*>(Level().gears.component());
    ASSERT_NE(gears, nullptr);

    int seconds = 0;
    auto carried = [&] {
        return station->Worker1->stacker->count() + station->Worker2->stacker->count();
    };
    auto reachable = [&] {
        int n = 0;
        for (Transform* piece : loose.children()) {
            NavMeshHit hit;
            n += NavMesh::SamplePosition(piece->position(), Worker::kReach, hit) ? 1 : 0;
        }
        return n;
    };
    for (; seconds < 180 && (reachable() > 0 || carried() > 0); ++seconds) app().StepFrames(60);
    // What is left lies where no worker can stand near it (under soil, off the rim).
    EXPECT_EQ(reachable(), 0) << "after " << seconds << " s";
    EXPECT_LE(loose.childCount(), 2);
    EXPECT_EQ(carried(), 0);
    app().StepFrames(test::Frames(3.0f));
    EXPECT_GT(gears->resting() + gears->onConveyor() + gears->queued(), 0);
    EXPECT_EQ(playerStack->count(), carriedByPlayer) << "the player took part";
}

}  // namespace
}  // namespace siphon
