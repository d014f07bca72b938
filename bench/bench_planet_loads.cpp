// Resident memory over planet loads: planets 1..10 loaded three times in one
// process, a second of play on each, headless. What a long campaign does to
// memory without the hours: resident and heap figures after the first round
// and after the last; growth between them is memory a visit fails to hand back.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/bench_headless_game.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Application.h"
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
#include "game/core/PrefKeys.h"

namespace siphon {
namespace {

// VmRSS is given in kB, hence the division: "VmRSS:   20480 kB" yields 20.0, as stod skips the
// leading blanks and stops at the unit. A missing line or a file that does not open yields 0.
double ResidentMB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

// Counts bytes malloc has handed out and not got back. Freed memory that the allocator keeps for
// reuse can still show in ResidentMB but not here, so reading the two together tells a real leak
// from a retained heap.
double HeapInUseMB() {
    return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

void BM_PlanetLoads(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    constexpr int kRounds = 3;
    constexpr int kPlanets = 10;
    double firstRoundRss = 0, lastRoundRss = 0, firstRoundHeap = 0, lastRoundHeap = 0;
    for (auto _ : state) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "siphon-loads-XXXXXX").string();
        // mkdtemp replaces the X's in place, so from here on pattern holds the path of the new
        // folder.
        if (!mkdtemp(pattern.data())) {
            state.SkipWithError("no temporary folder");
            break;
        }
        DataFolder::SetOverride(pattern);
        PlayerPrefs::Open(std::filesystem::path(pattern) / "prefs.db");
        prefs::kUnlockedLevel.Set(kPlanets);
        Time::Reset();
        Input::Reset();
        {
            // The inner scope destroys the application before the store is closed and its folder
            // removed.
            Application app(true);
            bench::StartHeadlessGame(app);
            for (int round = 0; round < kRounds; ++round) {
                for (int planet = 1; planet <= kPlanets; ++planet) {
                    // Set before LoadScene, so the scene comes up with the preference already
                    // naming the planet being loaded.
                    prefs::kCurLevel.Set(planet);
                    SceneManager::LoadScene(planet);
                    for (int f = 0; f < 60; ++f) app.Step(Application::kHeadlessFrameTime);
                }
                // Sampled with planet 10 still loaded in every round, so the figures compare like
                // with like.
                const double rss = ResidentMB(), heap = HeapInUseMB();
                if (round == 0) {
                    firstRoundRss = rss;
                    firstRoundHeap = heap;
                }
                // Overwritten each round; after the loop it holds the figures of the last one.
                lastRoundRss = rss;
                lastRoundHeap = heap;
            }
            app.Quit();
        }
        PlayerPrefs::Close();
        DataFolder::SetOverride({});
        std::filesystem::remove_all(pattern);
    }
    // The counter names spell out the rounds, so changing kRounds means renaming the round3
    // counters too.
    state.counters["rss_round1_MB"] = firstRoundRss;
    state.counters["rss_round3_MB"] = lastRoundRss;
    state.counters["heap_round1_MB"] = firstRoundHeap;
    state.counters["heap_round3_MB"] = lastRoundHeap;
}
// A single iteration, because a second would begin in a process already warmed by the first and
// overwrite its figures.
BENCHMARK(BM_PlanetLoads)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace siphon
