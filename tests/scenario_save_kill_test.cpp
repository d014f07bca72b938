// The real binary, killed with SIGKILL at the moment of its first and second
// planet saves, and a planet file beside a damaged preference store: a
// restart always carries on from the last completed save.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <thread>

#include "tests/engine/storage_temp_folder.h"
#include "tests/scenario_run_helpers.h"

namespace siphon {
namespace {

using namespace scenario;
using Clock = std::chrono::steady_clock;

// The planet file's inode: each completed save renames a new one into place.
ino_t PlanetInode(const std::filesystem::path& file) {
    struct stat st;
    return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
}

bool Has(const std::filesystem::path& folder, const char* extension) {
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == extension) return true;
    return false;
}

// Restarts briefly (restore, then the quit's save) and returns the progress saved then.
std::optional<int> Restart(const std::string& dir, const std::filesystem::path& planetFile) {
    const pid_t pid = Spawn({SIPHON_BINARY, "--headless", "--frames", "120", "--log-level", "error",
                             "--data-dir", dir});
    if (pid <= 0 || WaitExit(pid) != 0) return std::nullopt;
    return SavedProgress(planetFile);
}

TEST(SaveKillScenario, KillsAtTheFirstAndSecondSavesLoseNothing) {
    // Each try aims at a different instant of a save: when its temporary file
    // appears, or a little after the file was renamed into place.
    struct Aim {
        int save;          // first or second save of the run
        bool atTemporary;  // kill as the temporary appears, not after the rename
        int delayMicros;
    };
    const Aim aims[] = {{1, true, 0}, {1, false, 0}, {1, false, 300}, {1, false, 2000},
                        {2, true, 0}, {2, false, 0}, {2, false, 300}, {2, false, 2000}};
    for (const Aim& aim : aims) {
        SCOPED_TRACE(testing::Message() << "save " << aim.save << (aim.atTemporary ? " temp" : "")
                                        << " +" << aim.delayMicros << " us");
        TempDataFolder folder;
        DataFolder::SetOverride({});  // the game gets the folder on its command line
        const std::string dir = folder.Path().string();
        const std::filesystem::path planetFile = folder / kPlanetFile;
        const std::filesystem::path temporary = folder / (std::string(kPlanetFile) + ".tmp");

        const pid_t pid = Spawn({SIPHON_BINARY, "--headless", "--bot", "--minutes", "20",
                                 "--log-level", "error", "--data-dir", dir});
        ASSERT_GT(pid, 0);
        const auto deadline = Clock::now() + std::chrono::seconds(60);
        int renames = 0;
        ino_t inode = 0;
        bool aimed = false;
        while (!aimed && Clock::now() < deadline) {
            if (const ino_t now = PlanetInode(planetFile); now != 0 && now != inode) {
                inode = now;
                ++renames;
            }
            // A loaded machine can sleep through a save's short window; the
            // next save's instant is then as good a target.
            aimed = aim.atTemporary ? renames >= aim.save - 1 && std::filesystem::exists(temporary)
                                    : renames >= aim.save;
            if (!aimed) std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        ASSERT_TRUE(aimed) << "the run never reached that save";
        std::this_thread::sleep_for(std::chrono::microseconds(aim.delayMicros));
        kill(pid, SIGKILL);
        ASSERT_EQ(WaitExit(pid), 128 + SIGKILL) << "the run ended before it was killed";

        // Whatever instant the kill hit, the file is a whole save, or absent
        // only when the first save had not finished.
        const std::optional<int> atKill = SavedProgress(planetFile);
        if (aim.save == 2 || !aim.atTemporary) {
            ASSERT_TRUE(atKill) << "no whole planet file";
        }
        EXPECT_EQ(IntegrityCheck(folder / "prefs.db"), "ok");

        const std::optional<int> restarted = Restart(dir, planetFile);
        ASSERT_TRUE(restarted) << "the restart failed or left no whole planet file";
        if (atKill) {
            EXPECT_GE(*restarted, *atKill) << "the restart lost progress the file held";
        }
        EXPECT_FALSE(Has(folder.Path(), ".bad")) << "a file was set aside as damaged";
        EXPECT_FALSE(Has(folder.Path(), ".tmp")) << "a stray temporary file is left";
    }
}

// A bot minute leaves a played planet; then the preference store is damaged
// in one way or another before the next start.
TEST(SaveKillScenario, ADamagedPreferenceStoreNeverOverwritesThePlanet) {
    struct Damage {
        const char* name;
        std::function<void(const std::filesystem::path& db)> apply;
    };
    auto sql = [](const char* statement) {
        return [statement](const std::filesystem::path& db) {
            sqlite3* handle = nullptr;
            ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(handle, statement, nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(handle);
        };
    };
    const Damage damages[] = {
        {"store removed", [](const auto& db) { std::filesystem::remove(db); }},
        {"store emptied", [](const auto& db) { std::filesystem::resize_file(db, 0); }},
        {"store overwritten", [](const auto& db) { WriteWhole(db, std::string(4096, 'x')); }},
        {"flags removed", sql("DELETE FROM prefs WHERE key = 'LevelLoad'")},
        {"flags unreadable", sql("UPDATE prefs SET value = '0x' WHERE key = 'LevelLoad'")},
        {"flags a number", sql("UPDATE prefs SET kind = 'int', value = 1 WHERE key = 'LevelLoad'")},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        TempDataFolder folder;
        DataFolder::SetOverride({});
        const std::string dir = folder.Path().string();
        const std::filesystem::path planetFile = folder / kPlanetFile;
        const pid_t pid = Spawn({SIPHON_BINARY, "--headless", "--bot", "--minutes", "2",
                                 "--log-level", "error", "--data-dir", dir});
        ASSERT_GT(pid, 0);
        ASSERT_EQ(WaitExit(pid), 0);
        const std::optional<int> played = SavedProgress(planetFile);
        ASSERT_TRUE(played);
        ASSERT_GT(*played, 0);

        damage.apply(folder / "prefs.db");
        const std::optional<int> restarted = Restart(dir, planetFile);
        ASSERT_TRUE(restarted) << "the restart failed or left no whole planet file";
        EXPECT_EQ(*restarted, *played) << "the planet was started fresh over its save";
    }
}

}  // namespace
}  // namespace siphon
