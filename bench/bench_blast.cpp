// Many gems freed at once. BM_BlastPlanet10 plays planet 10's real scene and
// blasts every tile of the n chunks nearest the player, as a bomb's volume
// would, then times each frame of the next 5 s while the freed gems fall and
// settle. BM_GemRain drops 500 awake gems on a field of 1,000-tile chunks and,
// in the same run, on one flat floor, so the soil's share shows.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "bench/bench_headless_game.h"
#include "content/planets/PlanetData.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/Layers.h"
#include "game/levels/ChunkManager.h"
#include "game/player/PlayerCtrl.h"
#include "game/terrain/DigChunk.h"
#include "game/terrain/DigManager.h"

namespace siphon {
namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// This thread's processor time in ms: on a shared machine a frame's wall time
// also holds the time other processes had the core.
double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

Vec3 ChunkCentre(const DigChunk& chunk) {
    Vec3 sum(0.0f);
    for (Vec3 v : chunk.baseVertex) sum += v;
    if (!chunk.baseVertex.empty()) sum /= static_cast<float>(chunk.baseVertex.size());
    return chunk.transform().TransformPoint(sum);
}

void BM_BlastPlanet10(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    SetPlanetDataFolder(SIPHON_PLANET_DIR);
    const auto chunks = static_cast<std::size_t>(state.range(0));
    std::vector<double> frames, cpu;
    int freed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string folder = bench::FreshDataFolder("siphon-blast");
        if (folder.empty()) {
            state.SkipWithError("no temporary folder");
            break;
        }
        {
            Application app(true);
            bench::InstallHeadlessGame(app);
            SceneManager::LoadScene(10);
            app.StepFrames(120);  // terrain, ore and the first chunks awake; pieces at rest
            ChunkManager& level = *ChunkManager::Instance();
            const Vec3 at = level.player->PlayerDecoy->transform().position();
            std::vector<DigChunk*> near;
            for (const Ref<DigChunk>& c : DigManager::Instance()->digChunks)
                near.push_back(c.Get());
            std::sort(near.begin(), near.end(), [&](DigChunk* a, DigChunk* b) {
                return glm::distance(ChunkCentre(*a), at) < glm::distance(ChunkCentre(*b), at);
            });
            near.resize(std::min(chunks, near.size()));
            const int before = level.CollectedOres;
            for (DigChunk* c : near) {
                c->ActivateChunk();
                c->loaded = true;
            }
            app.StepFrames(2);  // woken chunks settle in before the bomb goes off
            state.ResumeTiming();
            for (DigChunk* c : near)
                for (int i = 0; i < c->tileCount(); ++i)
                    if (c->VerCol.size() > static_cast<std::size_t>(i) && c->VerCol[i])
                        c->AddToClean2(i);
            frames.clear();
            cpu.clear();
            for (int f = 0; f < 300; ++f) {
                const auto start = Clock::now();
                const double startCpu = CpuMs();
                app.Step(Application::kHeadlessFrameTime);
                frames.push_back(Ms(start));
                cpu.push_back(CpuMs() - startCpu);
            }
            state.PauseTiming();
            freed = level.CollectedOres - before;
            app.Quit();
        }
        bench::RemoveDataFolder(folder);
        state.ResumeTiming();
    }
    SetPlanetDataFolder({});
    if (frames.empty()) return;
    if (getenv("BLAST_TRACE"))
        for (std::size_t f = 0; f < frames.size(); ++f)
            if (frames[f] > 1.0) fprintf(stderr, "frame %zu: %.2f ms\n", f, frames[f]);
    std::vector<double> after(frames.begin() + std::min<std::size_t>(frames.size(), 10),
                              frames.end());
    std::sort(after.begin(), after.end());
    state.counters["worst_ms"] = *std::max_element(frames.begin(), frames.end());
    state.counters["mean_ms"] =
        std::accumulate(frames.begin(), frames.end(), 0.0) / static_cast<double>(frames.size());
    state.counters["after_worst_ms"] = after.empty() ? 0.0 : after.back();
    state.counters["after_p95_ms"] = after.empty() ? 0.0 : after[after.size() * 95 / 100];
    state.counters["worst_cpu_ms"] = *std::max_element(cpu.begin(), cpu.end());
    state.counters["mean_cpu_ms"] =
        std::accumulate(cpu.begin(), cpu.end(), 0.0) / static_cast<double>(cpu.size());
    state.counters["gems"] = freed;
}
BENCHMARK(BM_BlastPlanet10)->Arg(9)->Arg(60)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---------------------------------------------------------------- gem rain

constexpr int kChunksX = 4, kChunksZ = 5;  // 20 chunks
constexpr int kChunkW = 40, kChunkD = 25;  // 1,000 tiles each
constexpr float kSpacing = 0.35f;          // m between tile centres
constexpr float kTileSize = 0.3f;          // m, a tile marker's box
constexpr int kGems = 500;
constexpr float kGemRadius = 0.08f;

// 500 gems dropped from 1 m over the field, awake, and stepped for 2 s. Arg 0:
// onto the tile markers (one group of 1,000 per chunk); arg 1: onto one box
// covering the same field.
void BM_GemRain(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    const bool flat = state.range(0) == 1;
    double stepMs = 0.0;
    long steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            Application app(true);
            PhysicsWorld* physics = app.AddService(std::make_unique<PhysicsWorld>());
            Physics::IgnoreLayerCollision(Layers::kOre, Layers::kOre);
            if (flat) {
                GameObject* floor = GameObject::Create("Ground");
                floor->tag = "Ground";
                floor->layer = Layers::kGround;
                floor->transform().SetPosition(Vec3(kChunksX * kChunkW * kSpacing * 0.5f, 0.0f,
                                                    kChunksZ * kChunkD * kSpacing * 0.5f));
                floor->AddComponent<BoxCollider>(
                    Vec3(kChunksX * kChunkW * kSpacing, kTileSize, kChunksZ * kChunkD * kSpacing));
            } else {
                for (int c = 0; c < kChunksX * kChunksZ; ++c) {
                    GameObject* set = GameObject::Create("ColliserSet");
                    const int cx = c % kChunksX, cz = c / kChunksX;
                    for (int i = 0; i < kChunkW * kChunkD; ++i) {
                        GameObject* tile = GameObject::Create(std::to_string(i), &set->transform());
                        tile->tag = "VerCol";
                        tile->layer = Layers::kTiles;
                        tile->transform().SetPosition(
                            Vec3(float(cx * kChunkW + i % kChunkW) * kSpacing, 0.0f,
                                 float(cz * kChunkD + i / kChunkW) * kSpacing));
                        tile->AddComponent<BoxCollider>(Vec3(kTileSize));
                    }
                }
            }
            for (int g = 0; g < kGems; ++g) {
                GameObject* gem = GameObject::Create("Gem");
                gem->tag = "Ore";
                gem->layer = Layers::kOre;
                const int x = (g * 37) % (kChunksX * kChunkW), z = (g * 53) % (kChunksZ * kChunkD);
                gem->transform().SetPosition(Vec3(float(x) * kSpacing, 1.0f, float(z) * kSpacing));
                gem->AddComponent<SphereCollider>(kGemRadius);
                gem->AddComponent<Rigidbody>()->SetMass(0.2f);
            }
            physics->FixedStep(0.02f);  // the first step places everything
            state.ResumeTiming();
            const auto start = Clock::now();
            for (int s = 0; s < 100; ++s) physics->FixedStep(0.02f);
            stepMs += Ms(start);
            steps += 100;
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["step_ms"] = steps ? stepMs / static_cast<double>(steps) : 0.0;
}
BENCHMARK(BM_GemRain)
    ->ArgName("flat")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace siphon
