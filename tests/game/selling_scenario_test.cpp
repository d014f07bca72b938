#include <gtest/gtest.h>

#include <memory>
#include <numeric>

#include "content/models/PlayerSetup.h"
#include "content/planets/PlanetBaker.h"
#include "content/planets/PlanetWorld.h"
#include "content/scenes/GameCanvasLayout.h"
#include "content/scenes/TunedAssets.h"
#include "content/stations/PlanetStations.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/levels/ChunkManager.h"
#include "game/ore/Stacker.h"
#include "game/player/PlayerCtrl.h"
#include "game/selling/CashPool.h"
#include "game/selling/DropPoint.h"
#include "game/selling/Gears.h"
#include "game/terrain/DigObjects.h"
#include "game/ui/GameCanvas.h"
#include "tests/engine/storage_temp_folder.h"
#include "tests/engine/ui_test_helpers.h"
#include "tests/game/terrain_test_rig.h"

namespace siphon {
namespace {

// Counts the units every sold piece pays in on its way to the real conveyor.
class CountingConveyor : public Behaviour, public ICashConveyor {
  public:
    void Spawn(int units) override {
        sold += units;
        if (gears) gears->Spawn(units);
    }
    Ref<Gears> gears;
    int sold = 0;
};

class SellingScenario : public test::UiTest {
  protected:
    SellingScenario() : UiTest(540, 960) {
        PlayerPrefs::Open(folder / "prefs.db");
        app.AddService(std::make_unique<PhysicsWorld>());
    }
    // Where a trigger volume's box sits in the world.
    static Vec3 ZoneCentre(const Behaviour& zone) {
        const auto* box = zone.GetComponent<BoxCollider>();
        return zone.transform().TransformPoint(box ? box->center() : Vec3(0.0f));
    }
    // Puts the player's body down on a spot, as if it had walked there.
    void Place(Rigidbody* body, Vec3 at) {
        body->transform().SetPosition(at + Vec3(0.0f, 0.1f, 0.0f));
        body->SetVelocity(Vec3(0.0f));
    }

    TempDataFolder folder;
};

TEST_F(SellingScenario, DigUntilFullSellEverythingAndCollectTheCashOfThePiecesSold) {
    PlanetParams params = test::TinyPlanet();
    params.extraOres = 6;
    params.digObjects = 1;
    params.stations.push_back(StationSpot{"SellPoint", 180.0f, 0.55f, 1.2f});
    auto data = std::make_shared<PlanetData>();
    std::array<GemLook, 13> gems;
    for (int k = 0; k < 13; ++k) gems[k].cost = k + 1;
    std::string error;
    ASSERT_TRUE(BakePlanet(GeneratePlanet(params), gems, *data, error)) << error;

    ChunkManager* level = nullptr;
    PlayerRig rig;
    PlanetStations stations;
    {
        World::BuildScope scope;
        LevelCanvas ui = BuildGameCanvas(1);
        level = GameObject::Create("ChunkManager")->AddComponent<ChunkManager>();
        level->gameCanvas = ui.canvas;
        level->CoefData = TunedGameCoef();
        InstallPlanetWorld(MakePlanetWorld(data), *level);
        rig = AddPlayer(*SceneManager::GetActiveScene(), *level, ui.canvas, data.get());
        stations = AddPlanetStations(*level, data.get(), rig, ui.canvas);
    }
    ASSERT_NE(stations.stacker, nullptr);
    ASSERT_NE(stations.dropPoint, nullptr);
    ASSERT_NE(stations.gears, nullptr);
    EXPECT_EQ(stations.digObjects.size(), 1u);
    EXPECT_EQ(level->stacker.Get(), stations.stacker);
    for (int i = 0; i < 10; ++i) Frame();  // terrain and loose ore arrive, the body settles
    auto* counter = GameObject::Create("SoldCounter")->AddComponent<CountingConveyor>();
    counter->gears = stations.gears;
    level->gears = counter;
    stations.dropPoint->conveyor = counter;
    Stacker& stack = *stations.stacker;
    stack.MaxCount = 8;  // a small stack fills within a few seconds of digging
    stack.UpdateUI();
    const int cashBefore = level->Cash();

    // Dig: the joystick pushed forward, sweeping left and right, until the stack is full.
    const Vec2 centre(270, 200);
    Down(centre);
    for (int i = 0; i < 2400 && !stack.isFull(); ++i) {
        const float side = (i / 180) % 2 == 0 ? 40.0f : -40.0f;
        MoveTo(centre + Vec2(side, 50.0f));
    }
    Up(centre);
    ASSERT_TRUE(stack.isFull()) << "only " << stack.count() << " pieces taken";
    EXPECT_GT(level->CollectedOres, 0) << "the vacuum freed buried pieces on the way";
    for (int i = 0; i < 130; ++i) Frame();  // the last pieces land in their slots
    const std::vector<int> carried = stack.Save();
    ASSERT_EQ(static_cast<int>(carried.size()), stack.count());
    const int value = std::accumulate(carried.begin(), carried.end(), 0);

    // Sell: stand in the station's zone until the stack is empty and every piece has paid in.
    Place(rig.body, ZoneCentre(*stations.dropPoint) - Vec3(0.0f, 0.7f, 0.0f));
    for (int i = 0; i < 600 && !stack.isEmpty(); ++i) Frame();
    ASSERT_TRUE(stack.isEmpty());
    for (int i = 0; i < 200; ++i) Frame();
    Gears& gears = *stations.gears;
    EXPECT_EQ(gears.queued(), 0);
    EXPECT_EQ(gears.resting(), gears.onConveyor());
    EXPECT_GT(gears.resting(), 0);
    EXPECT_EQ(level->Cash(), cashBefore) << "selling alone pays nothing yet";

    // Collect: walk into the pickup zone; the bills fly to the counter.
    Place(rig.body, ZoneCentre(gears) - Vec3(0.0f, 0.7f, 0.0f));
    for (int i = 0; i < 30; ++i) Frame();
    Place(rig.body, data->FindSpot("Station", "PlayerStart")->position);  // it need not stay
    for (int i = 0; i < 400 && (gears.collecting() || gears.onConveyor() > 0); ++i) Frame();
    EXPECT_EQ(gears.onConveyor() + gears.flying(), 0);
    // Pieces in reach at the station join the stack and are sold too.
    EXPECT_GE(counter->sold, value);
    EXPECT_EQ(level->Cash() - cashBefore, counter->sold);
}

}  // namespace
}  // namespace siphon
