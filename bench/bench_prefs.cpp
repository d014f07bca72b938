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

}  // namespace
}  // namespace siphon
