// Flying to a planet, headless: from the rocket's launch on the planet before
// it to the first frame where the new planet plays (its loading cover lifted),
// and one game-second beyond. Reports the worst frame (wall clock and the
// main thread's CPU time), which of them it was counted from the first
// playable frame, and the time of the whole trip (its game time is the
// launch sequence's three seconds and the load). SIPHON_TRAVEL_FRAMES=1
// lists every frame above a millisecond.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/bench_headless_game.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Tween.h"
#include "game/core/GameCore.h"
#include "game/core/PrefKeys.h"
#include "game/levels/ChunkManager.h"
#include "game/worlds/Rocket.h"

namespace siphon {
namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// The main thread's own time: on a shared machine the wall clock also counts
// the time other processes held the core.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

bool Playing(int planet) {
    const Scene* scene = SceneManager::GetActiveScene();
    const GameCore* core = GameCore::Instance();
    return scene && scene->buildIndex() == planet && ChunkManager::Instance() && core &&
           !(core->LoadingCanvas && core->LoadingCanvas->activeSelf());
}

void BM_PlanetArrival(benchmark::State& state) {
    const int planet = static_cast<int>(state.range(0));
    Log::SetConsoleLevel(LogLevel::Error);
    std::vector<double> frames;
    std::vector<double> cpu;
    double tripMs = 0.0;
    double tripCpuMs = 0.0;
    int playableAt = -1;
    for (auto _ : state) {
        state.PauseTiming();
        std::string pattern =
            (std::filesystem::temp_directory_path() / "siphon-travel-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            state.SkipWithError("no temporary folder");
            break;
        }
        DataFolder::SetOverride(pattern);
        PlayerPrefs::Open(std::filesystem::path(pattern) / "prefs.db");
        // The planet before it, with the road to it open.
        const int from = planet > 1 ? planet - 1 : 1;
        prefs::kCurLevel.Set(from);
        prefs::kUnlockedLevel.Set(std::max(planet, 2));
        Time::Reset();
        Input::Reset();
        {
            Application app(true);
            bench::StartHeadlessGame(app);
            while (Time::time < 2.0f) app.Step(Application::kHeadlessFrameTime);
            auto* rocket = ChunkManager::Instance()
                               ? dynamic_cast<Rocket*>(ChunkManager::Instance()->pad.component())
                               : nullptr;
            if (!rocket) {
                state.SkipWithError("the planet has no rocket pad");
                break;
            }
            frames.clear();
            cpu.clear();
            playableAt = -1;
            state.ResumeTiming();
            const auto launch = Clock::now();
            const double launchCpu = ThreadCpuMs();
            rocket->Next();
            float until = 1e9f;
            while (Time::time < until && frames.size() < 2000) {
                const auto start = Clock::now();
                const double startCpu = ThreadCpuMs();
                app.Step(Application::kHeadlessFrameTime);
                frames.push_back(Ms(start));
                cpu.push_back(ThreadCpuMs() - startCpu);
                if (playableAt < 0 && Playing(planet)) {
                    playableAt = static_cast<int>(frames.size()) - 1;
                    tripMs = Ms(launch);
                    tripCpuMs = ThreadCpuMs() - launchCpu;
                    until = Time::time + 1.0f;
                }
            }
            state.PauseTiming();
            if (playableAt < 0) state.SkipWithError("the next planet never became playable");
            app.Quit();
        }
        PlayerPrefs::Close();
        DataFolder::SetOverride({});
        std::filesystem::remove_all(pattern);
        state.ResumeTiming();
    }
    if (getenv("SIPHON_TRAVEL_FRAMES"))
        for (size_t k = 0; k < frames.size(); ++k)
            if (frames[k] > 1.0)
                std::fprintf(stderr, "frame %zu: %.2f ms (cpu %.2f ms)\n", k, frames[k], cpu[k]);
    const auto worst = std::max_element(frames.begin(), frames.end());
    state.counters["worst_frame_ms"] = worst == frames.end() ? 0.0 : *worst;
    state.counters["worst_frame_from_playable"] =
        worst == frames.end() ? 0.0 : static_cast<double>(worst - frames.begin() - playableAt);
    const auto worstCpu = std::max_element(cpu.begin(), cpu.end());
    state.counters["worst_frame_cpu_ms"] = worstCpu == cpu.end() ? 0.0 : *worstCpu;
    state.counters["trip_ms"] = tripMs;
    state.counters["trip_cpu_ms"] = tripCpuMs;
    state.counters["frames_to_playable"] = playableAt + 1;
}
BENCHMARK(BM_PlanetArrival)->Arg(2)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace siphon
