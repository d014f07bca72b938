// Aiming a guide line on planet 1: the line to the auto-miner's pad bent over
// the real soil to the player, once per frame while it shows.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bench_headless_game.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/LineRenderer.h"
#include "game/levels/ChunkManager.h"
#include "game/meta/Tut.h"
#include "game/player/PlayerCtrl.h"

namespace siphon {
namespace {

// Start-up, the two game-seconds of play and the search for the line all happen before the loop,
// so only AimGuideLine is timed.
void BM_AimGuideLine(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    const std::string folder = bench::FreshDataFolder("siphon-guide");
    if (folder.empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        // The inner block destroys the application before RemoveDataFolder runs, so the folder is
        // removed only once the game that used it is gone.
        Application app(true);
        bench::StartHeadlessGame(app);
        while (Time::time < 2.0f) app.Step(Application::kHeadlessFrameTime);
        LineRenderer* line = nullptr;
        // The scan goes on after a match, so if several lines carry the name the last one is
        // measured.
        for (LineRenderer* l : FindObjectsOfType<LineRenderer>(true))
            if (l->gameObject()->name == "Tut3Guide") line = l;
        ChunkManager* level = ChunkManager::Instance();
        if (!line || !level || !level->player) {
            // Nothing is timed on this path, but it still falls through to Quit and the removal of
            // the folder; an early return here would skip both.
            state.SkipWithError("planet 1 has no guide line to the auto-miner");
        } else {
            const GameObject& player = *level->player->PlayerDecoy;
            for (auto _ : state) {
                AimGuideLine(*line, player);
                benchmark::DoNotOptimize(line->positions.data());
            }
            // Read after the last pass: the number of points the line ended up with.
            state.counters["points"] = static_cast<double>(line->positions.size());
        }
        app.Quit();
    }
    bench::RemoveDataFolder(folder);
}
BENCHMARK(BM_AimGuideLine)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace siphon
