// The real binary with the bot, killed with SIGKILL in the middle of play and
// started again: the planet file and the preference store stay whole, and the
// restart keeps everything the last save had written.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <thread>

#include "tests/engine/storage_temp_folder.h"
#include "tests/scenario_run_helpers.h"

namespace siphon {
namespace {

using namespace scenario;

TEST(BotKillScenario, AKilledRunKeepsWhatTheLastSaveWrote) {
    TempDataFolder folder;
    DataFolder::SetOverride({});  // the game gets the folder on its command line
    const std::string dir = folder.Path().string();
    const std::filesystem::path planetFile = folder / kPlanetFile;

    // The first star saves the planet file; kill the run a little after that,
    // while the bot is still digging and selling.
    const pid_t pid = Spawn({SIPHON_BINARY, "--headless", "--bot", "--minutes", "10", "--log-level",
                             "error", "--data-dir", dir});
    ASSERT_GT(pid, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!std::filesystem::exists(planetFile) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill(pid, SIGKILL);
    ASSERT_EQ(WaitExit(pid), 128 + SIGKILL) << "the run ended before it was killed";

    const std::optional<int> saved = SavedProgress(planetFile);
    ASSERT_TRUE(saved) << "the planet file is missing or damaged after the kill";
    EXPECT_GT(*saved, 0);
    EXPECT_EQ(IntegrityCheck(folder / "prefs.db"), "ok");

    // A short run restores the file and saves again as it quits.
    const pid_t again = Spawn({SIPHON_BINARY, "--headless", "--frames", "120", "--log-level",
                               "error", "--data-dir", dir});
    ASSERT_GT(again, 0);
    ASSERT_EQ(WaitExit(again), 0);
    const std::optional<int> restored = SavedProgress(planetFile);
    ASSERT_TRUE(restored);
    EXPECT_GE(*restored, *saved) << "the restart lost progress the file held";
    EXPECT_EQ(IntegrityCheck(folder / "prefs.db"), "ok");
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        EXPECT_NE(entry.path().extension(), ".bad") << entry.path() << " was set aside as damaged";
}

}  // namespace
}  // namespace siphon
