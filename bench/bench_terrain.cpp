// Terrain: baking every planet, one dig pass, and loading the biggest planet.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "content/planets/PlanetBaker.h"
#include "content/planets/PlanetData.h"
#include "content/planets/PlanetParams.h"
#include "content/planets/PlanetWorld.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/terrain/DigChunk.h"
#include "game/terrain/DigManager.h"

namespace siphon {
namespace {

std::filesystem::path TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "siphon-bake-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

// The whole build step: generate, bake and write all ten planets.
void BM_BakeAllPlanets(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    PlanetCatalog catalog;
    std::string error;
    if (!LoadPlanetCatalog(std::filesystem::path(SIPHON_SOURCE_DIR) / "content/assets/planets.json",
                           catalog, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::filesystem::path folder = TempFolder();
    int tiles = 0;
    for (auto _ : state) {
        BakeSummary summary;
        if (!BakeCatalog(catalog, folder, 0, summary, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        tiles = 0;
        for (const auto& p : summary.planets) tiles += p.tiles;
    }
    state.counters["tiles"] = tiles;
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_BakeAllPlanets)->Unit(benchmark::kSecond)->Iterations(3);

// One pass of a planet-10 chunk with 100 tiles queued, refilled between passes.
void BM_DigPass(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    SetPlanetDataFolder(SIPHON_PLANET_DIR);
    auto data = std::make_shared<PlanetData>();
    if (!LoadPlanetData(10, *data)) {
        state.SkipWithError("planet 10 is not baked");
        return;
    }
    Application app(true);
    app.AddService(std::make_unique<PhysicsWorld>());
    PlanetWorld world = MakePlanetWorld(data);
    world.Terrain.Instantiate(nullptr);
    app.StepFrames(1);
    DigChunk* chunk = nullptr;
    for (const Ref<DigChunk>& c : DigManager::Instance()->digChunks)
        if (!chunk || c->tileCount() > chunk->tileCount()) chunk = c.Get();
    chunk->ActivateChunk();
    app.StepFrames(1);
    const std::vector<float> fullDug = chunk->dug, fullOre(chunk->dug.size(), 0.0f);
    std::vector<int> tiles;
    for (int i = 0; i < chunk->tileCount() && tiles.size() < 100; i += 2)
        if (chunk->dug[i] > 0.5f) tiles.push_back(i);
    for (auto _ : state) {
        state.PauseTiming();
        chunk->dug = fullDug;  // a pass never makes markers, so these tiles keep theirs
        for (int i : tiles) chunk->AddToClean(i);
        state.ResumeTiming();
        chunk->ApplyContacts();
    }
    state.counters["tiles"] = static_cast<double>(tiles.size());
    state.counters["chunkTiles"] = chunk->tileCount();
    SetPlanetDataFolder({});
}
BENCHMARK(BM_DigPass)->Unit(benchmark::kMicrosecond);

// Loading planet n: reading the baked file, building its templates and making
// the terrain with every marker, then one frame (the chunks' first).
void BM_LoadPlanet(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    SetPlanetDataFolder(SIPHON_PLANET_DIR);
    const int planet = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Application app(true);
        app.AddService(std::make_unique<PhysicsWorld>());
        auto data = std::make_shared<PlanetData>();
        if (!LoadPlanetData(planet, *data)) {
            state.SkipWithError("planet not baked");
            break;
        }
        PlanetWorld world = MakePlanetWorld(data);
        BuildPlanetGround(*data);
        world.Terrain.Instantiate(nullptr);
        app.StepFrames(1);
        int markers = 0;
        for (const Ref<DigChunk>& c : DigManager::Instance()->digChunks)
            for (const Ref<GameObject>& m : c->VerCol) markers += m ? 1 : 0;
        state.counters["tiles"] = data->TileCount();
        state.counters["markers"] = markers;
    }
    SetPlanetDataFolder({});
}
BENCHMARK(BM_LoadPlanet)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// Waking every chunk of planet n at once (all markers join the physics world)
// and the physics steps of the next frame: the worst case of ChangeChunck.
void BM_WakePlanet(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    SetPlanetDataFolder(SIPHON_PLANET_DIR);
    auto data = std::make_shared<PlanetData>();
    if (!LoadPlanetData(static_cast<int>(state.range(0)), *data)) {
        state.SkipWithError("planet not baked");
        return;
    }
    Application app(true);
    app.AddService(std::make_unique<PhysicsWorld>());
    PlanetWorld world = MakePlanetWorld(data);
    BuildPlanetGround(*data);
    world.Terrain.Instantiate(nullptr);
    app.StepFrames(1);
    for (auto _ : state) {
        for (const Ref<DigChunk>& c : DigManager::Instance()->digChunks) c->ActivateChunk();
        app.StepFrames(1);
        state.PauseTiming();
        for (const Ref<DigChunk>& c : DigManager::Instance()->digChunks) c->DeactivateChunck();
        app.StepFrames(4);  // the dig tasks end
        state.ResumeTiming();
    }
    state.counters["tiles"] = static_cast<double>(data->TileCount());
    SetPlanetDataFolder({});
}
BENCHMARK(BM_WakePlanet)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace siphon
