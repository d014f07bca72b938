// The navigation rebuild on a real planet (the floor and every soil marker,
// sleeping chunks included): what the main thread spends per rebuild, and how
// long until the rebuilt mesh is in use.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "content/planets/PlanetData.h"
#include "content/planets/PlanetWorld.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/Layers.h"
#include "game/terrain/DigChunk.h"
#include "game/terrain/DigManager.h"

namespace siphon {
namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// BM_NavRebuildPlanet/<planet>/<digs>: `digs` neighbouring soil markers sink a
// little between two rebuilds. Real time is the main thread's share (reading
// the changes, starting the build, putting the tiles in); ready_ms is the time
// from asking until the new mesh is in use, polled as frames would.
void BM_NavRebuildPlanet(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    SetPlanetDataFolder(SIPHON_PLANET_DIR);
    const int planet = static_cast<int>(state.range(0));
    const int digs = static_cast<int>(state.range(1));
    auto data = std::make_shared<PlanetData>();
    if (!LoadPlanetData(planet, *data)) {
        state.SkipWithError("planet not baked");
        return;
    }
    Application app(true);
    app.AddService(std::make_unique<PhysicsWorld>());
    PlanetWorld world = MakePlanetWorld(data);
    BuildPlanetGround(*data);
    world.Terrain.Instantiate(nullptr);
    app.StepFrames(1);

    std::vector<Transform*> markers;
    for (const Ref<DigChunk>& c : DigManager::Instance()->digChunks)
        for (const Ref<GameObject>& m : c->VerCol)
            if (m && static_cast<int>(markers.size()) < digs) markers.push_back(&m->transform());

    auto* surface = GameObject::Create("Navigation")->AddComponent<NavMeshSurface>();
    surface->includeInactive = true;
    surface->layerMask = (1u << Layers::kGround) | (1u << Layers::kTiles);
    surface->BuildNavMesh();

    std::vector<double> ready;
    double askMs = 0.0, pollMs = 0.0;
    for (auto _ : state) {
        for (Transform* m : markers) m->SetPosition(m->position() - Vec3(0.0f, 0.01f, 0.0f));
        const auto asked = Clock::now();
        surface->UpdateNavMesh();
        double mainMs = Ms(asked, Clock::now());
        askMs += mainMs;
        while (surface->updatePending()) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            const auto frame = Clock::now();
            surface->Update();  // a frame's poll: puts the tiles in once they are done
            mainMs += Ms(frame, Clock::now());
            pollMs += Ms(frame, Clock::now());
        }
        if (digs > 0) ready.push_back(surface->lastReadyMs());
        state.SetIterationTime(mainMs / 1000.0);
    }
    double sum = 0.0;
    for (double r : ready) sum += r;
    state.counters["ready_ms"] = ready.empty() ? 0.0 : sum / static_cast<double>(ready.size());
    state.counters["ask_ms"] = askMs / static_cast<double>(state.iterations());
    state.counters["swap_ms"] = pollMs / static_cast<double>(state.iterations());
    state.counters["tilesBuilt"] = surface->lastReport().tilesBuilt;
    state.counters["tiles"] = surface->navMeshData().tileCount();
    state.counters["markers"] = static_cast<double>(data->TileCount());
    SetPlanetDataFolder({});
}
BENCHMARK(BM_NavRebuildPlanet)
    ->ArgsProduct({{1, 10}, {0, 1, 100}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace siphon
