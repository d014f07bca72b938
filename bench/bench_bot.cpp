// One minute of game time with the bot playing, headless, from an
// empty data folder: the cost of a frame and of a fixed step, and peak memory.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "content/scenes/Scenes.h"
#include "engine/core/Application.h"
#include "engine/core/EngineService.h"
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
#include "game/bot/AutoPlayer.h"
#include "game/core/PrefKeys.h"

namespace siphon {
namespace {

using Clock = std::chrono::steady_clock;

// Added last, so each of its fixed-step hooks closes one whole step: the
// FixedUpdates and every service's step before it.
struct StepClock : EngineService {
    std::vector<double> steps;  ///< µs
    Clock::time_point mark;
    const char* ServiceName() const override { return "StepClock"; }
    void BeginFrame() override { mark = Clock::now(); }
    void FixedStep(float) override {
        const auto now = Clock::now();
        steps.push_back(std::chrono::duration<double, std::micro>(now - mark).count());
        mark = now;
    }
};

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

// BM_BotMinute/1: planet 1 from an empty data folder. BM_BotMinute/10: planet
// 10 with both workers hired and the auto-miner running beside the bot.
void BM_BotMinute(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    const int planet = static_cast<int>(state.range(0));
    const bool automation = planet > 1;
    std::vector<double> frames;
    std::vector<double> steps;
    BotStats stats;
    for (auto _ : state) {
        state.PauseTiming();
        std::string pattern =
            (std::filesystem::temp_directory_path() / "siphon-bot-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            state.SkipWithError("no temporary folder");
            break;
        }
        DataFolder::SetOverride(pattern);
        PlayerPrefs::Open(std::filesystem::path(pattern) / "prefs.db");
        if (automation) {
            // A player well on: on the last planet with both workers and the auto-miner.
            prefs::kCurLevel.Set(planet);
            prefs::kUnlockedLevel.Set(planet);
            prefs::kW1Level.Set(4);
            prefs::kW2Level.Set(4);
            prefs::kMinerUnlocked.Set(1);
        }
        Time::Reset();
        Input::Reset();
        {
            Application app(true);
            PlatformOptions platform;
            platform.headless = true;
            InstallPlatform(app, platform);
            app.AddService(std::make_unique<PhysicsWorld>());
            AutoPlayer* bot = app.AddService(std::make_unique<AutoPlayer>(app, BotOptions{}));
            app.AddService(std::make_unique<EventSystem>());
            app.AddService(std::make_unique<TweenRunner>());
            StepClock* clock = app.AddService(std::make_unique<StepClock>());
            GameSetup setup;
            setup.headless = true;
            RegisterScenes(setup);
            SceneManager::LoadScene(0);
            state.ResumeTiming();
            frames.clear();
            frames.reserve(3700);
            while (Time::time < 60.0f) {
                const auto start = Clock::now();
                app.Step(Application::kHeadlessFrameTime);
                frames.push_back(
                    std::chrono::duration<double, std::micro>(Clock::now() - start).count());
            }
            state.PauseTiming();
            steps = clock->steps;
            stats = bot->stats();
            app.Quit();
        }
        PlayerPrefs::Close();
        DataFolder::SetOverride({});
        std::filesystem::remove_all(pattern);
        state.ResumeTiming();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["frame_median_us"] = Median(frames);
    state.counters["frame_max_us"] =
        frames.empty() ? 0.0 : *std::max_element(frames.begin(), frames.end());
    if (!frames.empty()) {
        std::vector<double> sorted = frames;
        std::sort(sorted.begin(), sorted.end());
        state.counters["frame_p99_us"] = sorted[sorted.size() * 99 / 100];
        // The worst frame once the planet is open (its loading frames aside).
        const auto playing = frames.begin() + std::min<std::ptrdiff_t>(120, frames.size());
        state.counters["frame_max_after_2s_us"] =
            playing == frames.end() ? 0.0 : *std::max_element(playing, frames.end());
    }
    state.counters["fixed_step_median_us"] = Median(steps);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["progress_pct"] = 100.0 * stats.progress;
    state.counters["sell_trips"] = stats.sellTrips;
}
BENCHMARK(BM_BotMinute)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace siphon
