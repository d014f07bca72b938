// Peak memory of the game drawing 1,200 frames of planet 10 offscreen: the
// offscreen driver's buffer swap never blocks, so this is where frames would
// pile up in the driver if nothing held them back.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/storage/PlayerPrefs.h"

namespace siphon {
namespace {

// Each iteration writes a save into a new temporary folder, runs the game binary on it as a child
// process and takes the child's peak memory from the kernel, so this process's own memory stays
// out of the figure. The save must be written and closed before the child starts. The figure is
// kept when the child exits with 0 and its log names the planet; otherwise the benchmark reports
// an error.
constexpr int kPlanet = 10;
constexpr const char* kFrames = "1200";

// Runs the game in `folder`; returns the child's peak resident set in kB, or -1.
long RunOffscreen(const std::filesystem::path& folder) {
    const std::string log = (folder / "run.log").string();
    const std::string dir = folder.string();
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        // Set after the fork, so the benchmark's own environment stays as it was.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
        }
        execl(SIPHON_BINARY, SIPHON_BINARY, "--frames", kFrames, "--data-dir", dir.c_str(),
              "--log-level", "info", static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit skips the exit handlers and buffers copied from the
        // parent, and the 127 makes the parent return -1.
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    // wait4 gives the usage of this one child; a child killed by a signal fails WIFEXITED and also
    // ends as -1.
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

void BM_OffscreenRunPeakMemory(benchmark::State& state) {
    double peakMB = 0.0, seconds = 0.0;
    for (auto _ : state) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "siphon-offscreen-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            state.SkipWithError("no temporary folder");
            break;
        }
        const std::filesystem::path folder(pattern);
        PlayerPrefs::Open(folder / "prefs.db");
        PlayerPrefs::SetInt("CurLevel", kPlanet);
        PlayerPrefs::SetInt("UnlockedLevel", kPlanet);
        PlayerPrefs::Close();
        const auto start = std::chrono::steady_clock::now();
        const long kb = RunOffscreen(folder);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::ifstream in(folder / "run.log");
        // The log has to be read whole here, since the next line deletes it with the folder.
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        std::filesystem::remove_all(folder);
        if (kb < 0) {
            state.SkipWithError("the game did not run to its end (no GL context offscreen?)");
            break;
        }
        if (text.find("Planet " + std::to_string(kPlanet) + " (") == std::string::npos) {
            state.SkipWithError("the run did not play planet 10");
            break;
        }
        peakMB = static_cast<double>(kb) / 1024.0;
    }
    state.counters["peak_rss_MB"] = peakMB;
    state.counters["wall_s"] = seconds;
}
BENCHMARK(BM_OffscreenRunPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace siphon
