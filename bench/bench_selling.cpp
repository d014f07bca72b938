// Selling: a stack of 1,000 pieces unloaded at the station, turned into
// bills and collected, frame by frame as the player would see it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "content/models/StationModels.h"
#include "content/planets/GemModels.h"
#include "content/scenes/TunedAssets.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/levels/ChunkManager.h"
#include "game/ore/GemPool.h"
#include "game/ore/Stacker.h"
#include "game/selling/CashPool.h"
#include "game/selling/DropPoint.h"
#include "game/selling/Gears.h"

namespace siphon {
namespace {

constexpr int kPieces = 1000;

// Plain pointers into the built scene, owning nothing. They are used only while the iteration's
// Application lives.
struct SellScene {
    Stacker* stack = nullptr;
    Gears* gears = nullptr;
    GameObject* body = nullptr;
    ChunkManager* level = nullptr;
};

// Wires the selling chain by hand: the stack's anchor feeds the drop point, the drop point feeds
// the conveyor, and the conveyor pays the level. The links run both ways between level and stack,
// so both ends must be set.
SellScene BuildSellScene() {
    World::BuildScope scope;
    SellScene s;
    auto* pool = GameObject::Create("GemPool")->AddComponent<GemPool>();
    std::array<GemLook, 13> looks;
    // The thirteen looks cost 1 to 13, so the pieces in a mixed stack differ in price.
    for (int k = 0; k < 13; ++k) looks[k].cost = k + 1;
    pool->GemBases = GemTemplates(looks);
    auto* bills = GameObject::Create("CashPool")->AddComponent<CashPool>();
    bills->CashPrefab = CashBillTemplate();
    s.level = GameObject::Create("ChunkManager")->AddComponent<ChunkManager>();
    s.level->CoefData = TunedGameCoef();

    GameObject* zone = GameObject::Create("SellZone");
    zone->AddComponent<BoxCollider>(Vec3(2.0f))->SetIsTrigger(true);
    auto* drop = zone->AddComponent<DropPoint>();
    GameObject* collect = GameObject::Create("CollectPoint", &zone->transform());
    collect->transform().SetLocalPosition(Vec3(0.0f, 2.0f, 0.0f));
    drop->CollectPoint = collect;

    GameObject* conveyor = GameObject::Create("Gears");
    conveyor->transform().SetPosition(Vec3(4.0f, 0.0f, 0.0f));
    // The box is offset by 1.5 along z from the conveyor at (4, 0, 0), so its centre in the world
    // is (4, 0, 1.5). The benchmark sends the player to that very point to collect.
    conveyor->AddComponent<BoxCollider>(Vec3(1.5f), Vec3(0.0f, 0.0f, 1.5f))->SetIsTrigger(true);
    s.gears = conveyor->AddComponent<Gears>();
    s.level->gears = s.gears;
    s.gears->payee = s.level;
    s.gears->pool = bills;
    drop->conveyor = s.gears;

    GameObject* anchor = GameObject::Create("StackAnchor");
    s.stack = anchor->AddComponent<Stacker>();
    s.level->stacker = s.stack;
    s.stack->level = s.level;
    s.stack->pool = pool;
    drop->Stacker = anchor;
    s.body = GameObject::Create("PlayerDecoy");
    s.body->tag = "Player";
    s.body->AddComponent<CapsuleCollider>(0.3f, 1.0f, 1, Vec3(0.0f, 0.5f, 0.0f));
    // Kinematic, so physics does not push or drop the body; it stands exactly where the benchmark
    // puts it.
    s.body->AddComponent<Rigidbody>()->SetIsKinematic(true);
    // Far from both triggers, so nothing is sold while the stack is being filled.
    s.body->transform().SetPosition(Vec3(0.0f, 0.0f, -20.0f));
    return s;
}

// From a full stack at the station's door to the last bill paid.
void BM_SellFullStack(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    std::string pattern = (std::filesystem::temp_directory_path() / "siphon-sell-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    DataFolder::SetOverride(pattern);
    PlayerPrefs::Open(std::filesystem::path(pattern) / "prefs.db");
    // These four are overwritten by each iteration, so the counters describe the last one, not an
    // average.
    int frames = 0;
    int cash = 0;
    double seconds = 0.0;
    double worst = 0.0;
    for (auto _ : state) {
        // Building the scene and filling the stack are kept out of the measured time.
        state.PauseTiming();
        auto app = std::make_unique<Application>(true);
        app->AddService(std::make_unique<PhysicsWorld>());
        SellScene s = BuildSellScene();
        app->StepFrames(1);
        // Raised before the filling loop so that the stack has room for every piece.
        s.stack->MaxCount = kPieces;
        // Cycles through kinds 1 to 13. A thousand pieces make 76 full rounds and 12 more, so
        // kinds 1 to 12 occur 77 times and kind 13 occurs 76 times.
        for (int k = 0; k < kPieces; ++k) s.stack->SpawnInStack(1 + k % 13);
        // The origin is the centre of the sell zone; selling can begin with the next frame.
        s.body->transform().SetPosition(Vec3(0.0f));
        // The balance is noted first so that only what this sale earns is counted, whatever the
        // level started with.
        const int cashBefore = s.level->Cash();
        state.ResumeTiming();

        // One frame count runs through all the loops below, so their limit of 100000 is shared: a
        // sale that stalls ends the iteration instead of hanging the run.
        frames = 0;
        worst = 0.0;
        const auto start = std::chrono::steady_clock::now();
        // Steps one frame and keeps the longest seen, which shows a hitch that the average would
        // hide.
        auto frame = [&] {
            const auto t0 = std::chrono::steady_clock::now();
            app->StepFrames(1);
            worst = std::max(
                worst,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
            ++frames;
        };
        while (!s.stack->isEmpty() && frames < 100000) frame();
        // The last pieces fly in and the conveyor lays their bills.
        while ((s.gears->queued() > 0 || s.gears->onConveyor() > s.gears->resting()) &&
               frames < 100000)
            frame();
        // The player leaves the sell zone for the conveyor's trigger only once nothing is queued
        // and every bill on the conveyor is at rest, so selling and collecting are played one
        // after the other.
        s.body->transform().SetPosition(Vec3(4.0f, 0.0f, 1.5f));
        // One frame passes with the player in the new place before the loop first asks whether
        // collecting is under way.
        frame();
        while ((s.gears->collecting() || s.gears->onConveyor() > 0) && frames < 100000) frame();
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cash = s.level->Cash() - cashBefore;

        state.PauseTiming();
        // Tears the scene down off the clock, so the next iteration starts with a fresh
        // application.
        app.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["cash"] = cash;
    // The divisor is held to at least 1, so a run without frames does not divide by zero.
    state.counters["us_per_frame"] = 1e6 * seconds / std::max(frames, 1);
    state.counters["worst_frame_us"] = 1e6 * worst;
    // The store is closed before its folder is removed; every iteration's application is already
    // gone by now.
    PlayerPrefs::Close();
    DataFolder::SetOverride({});
    std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_SellFullStack)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace siphon
