// The real binary with the bot, killed with SIGKILL in the middle of play and
// started again: the planet file and the preference store stay whole, and the
// restart keeps everything the last save had written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/storage_temp_folder.h"

extern char** environ;

namespace siphon {
namespace {

const char* const kPlanetFile = "Planet 1.dat";

pid_t Spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int WaitExit(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

/// The planet file's saved progress, or nullopt when it is missing or not whole JSON.
std::optional<int> SavedProgress(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.contains("Progress") || !json["Progress"].is_number_integer())
        return std::nullopt;
    return json["Progress"].get<int>();
}

std::string IntegrityCheck(const std::filesystem::path& db) {
    sqlite3* handle = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(handle, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(handle);
    return result;
}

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
