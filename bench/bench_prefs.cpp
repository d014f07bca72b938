#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/storage/PlayerPrefs.h"

namespace siphon {
namespace {

// One durable set to a real database file; the value alternates so every set writes.
void BM_PrefsSetInt(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "siphon-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    PlayerPrefs::Open(std::filesystem::path(folder) / "prefs.db");
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlayerPrefs::SetInt("Coins", ++i & 1 ? 100 : 200));
    }
    PlayerPrefs::Close();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PrefsSetInt);

// Opening a store of a long-played game (every key of the game and a few
// hundred more): the full integrity check runs on each open.
void BM_PrefsOpen(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "siphon-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    const auto path = std::filesystem::path(folder) / "prefs.db";
    PlayerPrefs::Open(path);
    for (int k = 0; k < 400; ++k) PlayerPrefs::SetString("Fossil" + std::to_string(k), "1011");
    PlayerPrefs::Close();
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlayerPrefs::Open(path));
        PlayerPrefs::Close();
    }
    state.counters["storeKB"] = static_cast<double>(std::filesystem::file_size(path)) / 1024.0;
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PrefsOpen)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace siphon
