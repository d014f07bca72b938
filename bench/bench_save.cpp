// The planet file: saving and restoring planet 10 with every tile partly dug,
// in the real planet scene under the application core. A save is split into
// the main thread's share (the snapshot, the iteration's time) and the writer
// thread's (text, write, flush, rename); the writer's median is set against a
// plain buffered write of the same bytes in the same run.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "content/planets/PlanetData.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/levels/ChunkManager.h"
#include "game/persistence/SaveDataManager.h"
#include "game/terrain/DigChunk.h"
#include "game/terrain/DigManager.h"

namespace siphon {
namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// Takes a copy, so sorting leaves the caller's samples in order. With an even count it picks the
// upper of the two middle values: 40 samples give index 20, the 21st smallest. No samples give 0.
double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Planet 10 running in its scene, every tile dug to between 10 % and 90 %.
class Planet10 {
  public:
    // Preferences, planet folder and scene registration are all in place before the scene loads.
    // If the planet does not come up, saver_ stays null, and callers must test it before using
    // File().
    Planet10() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "siphon-save-XXXXXX").string();
        if (mkdtemp(pattern.data())) folder_ = pattern;
        DataFolder::SetOverride(folder_);
        PlayerPrefs::Open(folder_ / "prefs.db");
        PlayerPrefs::SetInt("CurLevel", 10);
        PlayerPrefs::SetInt("UnlockedLevel", 10);
        SetPlanetDataFolder(SIPHON_PLANET_DIR);
        app_ = std::make_unique<Application>(true);
        app_->AddService(std::make_unique<PhysicsWorld>());
        GameSetup setup;
        setup.headless = true;
        RegisterGameScenes(setup, [] { return LocalDateTime{2024, 5, 10, 9, 30, 0}; });
        SceneManager::LoadScene(0);
        app_->StepFrames(60);
        // Leaves the constructor with saver_ still null, which the benchmarks report as a planet
        // that did not start.
        if (!DigManager::Instance() || !ChunkManager::Instance()) return;
        // A fixed seed gives every run the same dig pattern, so file sizes and timings stay
        // comparable.
        unsigned seed = 12345;
        for (const Ref<DigChunk>& chunk : DigManager::Instance()->digChunks) {
            std::vector<float> dug = chunk->dug;
            for (float& d : dug) {
                // Unsigned arithmetic wraps modulo 2^32, which this generator relies on.
                seed = seed * 1664525u + 1013904223u;
                // The top 24 bits divided by 2^24 give a value from 0 up to but not including 1,
                // which a float holds exactly. A shifted value of 8388608 is 0.5 and digs the tile
                // to 0.1 + 0.8 * 0.5 = 0.5.
                d = 0.1f + 0.8f * static_cast<float>(seed >> 8) / 16777216.0f;
                ++tiles_;
            }
            // The new depths go in through LoadDig rather than straight into the chunk, with the
            // chunk's own ore state passed back as it was.
            chunk->LoadDig(dug, chunk->dugOre);
        }
        // The cast gives null if the component is of another type, which callers see as a failed
        // start.
        saver_ =
            dynamic_cast<SaveDataManager*>(ChunkManager::Instance()->saveDataManager.component());
    }
    ~Planet10() {
        // The application goes first, while the store and the folder it may still use exist.
        // saver_ dangles from here on.
        app_.reset();
        PlayerPrefs::Close();
        DataFolder::SetOverride({});
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    SaveDataManager* saver() const { return saver_; }
    int tiles() const { return tiles_; }
    std::filesystem::path File() const { return folder_ / saver_->FileName(); }
    std::filesystem::path Plain() const { return folder_ / "plain.bin"; }

  private:
    std::filesystem::path folder_;
    std::unique_ptr<Application> app_;
    SaveDataManager* saver_ = nullptr;
    int tiles_ = 0;
};

// The baseline: the same bytes through stdio, buffered, no flush to the disk.
double PlainWrite(const std::filesystem::path& path, const std::string& bytes) {
    // The time covers opening, writing and closing; closing is included because that is when stdio
    // hands its last buffered bytes to the system.
    auto start = Clock::now();
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    return Seconds(start);
}

// Reads in 64 KB pieces until fread returns 0. A file that cannot be opened gives an empty string.
std::string ReadAll(const std::filesystem::path& path) {
    std::string out;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[1 << 16];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
            out.append(buffer, n);
        std::fclose(f);
    }
    return out;
}

// Arg 1: every chunk changed since the last save (each is written anew);
// arg 0: none changed, as between two saves far from the player's digging.
void BM_SavePlanet(benchmark::State& state) {
    // Selects whether the loop below alters the chunks between saves; the rest of the run is the
    // same for both arguments.
    const bool everyChunkChanged = state.range(0) == 1;
    Log::SetConsoleLevel(LogLevel::Error);
    Planet10 planet;
    if (!planet.saver()) {
        state.SkipWithError("planet 10 did not start (is it baked?)");
        return;
    }
    Log::SetLevel(LogLevel::Warn);  // "Save successful" on every iteration is not the point
    std::vector<double> mains, workers, plains;
    std::string bytes;
    float nudge = 0.0f;
    for (auto _ : state) {
        if (everyChunkChanged) {
            // Alternates between 0.01 and 0, so the first tile of each chunk goes 0.51, 0.50, 0.51
            // and differs from the save before. This happens ahead of the clock and is not timed.
            nudge = nudge == 0.0f ? 0.01f : 0.0f;
            for (const Ref<DigChunk>& chunk : DigManager::Instance()->digChunks)
                chunk->dug[0] = 0.5f + nudge;
        }
        auto start = Clock::now();
        // Only this call is timed as the main thread's share; the wait for the writer comes after
        // the clock has been read.
        planet.saver()->SaveJsonData();
        const double main = Seconds(start);
        mains.push_back(main);
        state.SetIterationTime(main);
        // Must come before the next two reads: the writer's time and the file are complete only
        // once the queued save has finished.
        planet.saver()->Flush();
        workers.push_back(planet.saver()->LastWriteSeconds());
        // Read once, in the first iteration. Later baselines write these same bytes, so the plain
        // write is of constant size.
        if (bytes.empty()) bytes = ReadAll(planet.File());
        // Done in the same loop as the save, so both medians see the same disk and machine load.
        plains.push_back(PlainWrite(planet.Plain(), bytes));
    }
    Log::SetLevel(LogLevel::Info);
    const double main = Median(mains), worker = Median(workers), plain = Median(plains);
    state.counters["tiles"] = planet.tiles();
    state.counters["fileKB"] = static_cast<double>(bytes.size()) / 1024.0;
    state.counters["mainThreadMs"] = main * 1e3;
    state.counters["workerMs"] = worker * 1e3;
    state.counters["plainWriteMs"] = plain * 1e3;
    // Tells how many times longer the writer takes than a plain write: 3 ms against 1.5 ms gives
    // 2. The guard avoids dividing by zero.
    state.counters["workerRatio"] = plain > 0.0 ? worker / plain : 0.0;
}
// Manual time makes the reported figure the one passed to SetIterationTime, leaving out the flush,
// the baseline write and the nudging.
BENCHMARK(BM_SavePlanet)
    ->ArgName("everyChunkChanged")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);

void BM_LoadPlanet(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    Planet10 planet;
    if (!planet.saver()) {
        state.SkipWithError("planet 10 did not start (is it baked?)");
        return;
    }
    // Loading needs a file on disk, so one save is written and waited for before the loop. Every
    // iteration then reads that same file.
    planet.saver()->SaveJsonData();
    planet.saver()->Flush();
    const auto bytes = std::filesystem::file_size(planet.File());
    Log::SetLevel(LogLevel::Warn);
    std::vector<double> loads;
    for (auto _ : state) {
        auto start = Clock::now();
        planet.saver()->LoadJsonData();
        loads.push_back(Seconds(start));
        state.SetIterationTime(loads.back());
    }
    Log::SetLevel(LogLevel::Info);
    state.counters["tiles"] = planet.tiles();
    state.counters["fileKB"] = static_cast<double>(bytes) / 1024.0;
    // The library reports the mean of the iterations; the median is less moved by one slow read.
    state.counters["medianLoadMs"] = Median(loads) * 1e3;
}
BENCHMARK(BM_LoadPlanet)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace siphon
