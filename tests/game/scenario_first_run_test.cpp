// The real game binary, headless, from an empty data folder.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "tests/engine/storage_temp_folder.h"

namespace siphon {
namespace {

// An int preference straight from the store's database file.
std::optional<int> StoredInt(const std::filesystem::path& db, const char* key) {
    sqlite3* handle = nullptr;
    // Read-only mode without a create flag makes a missing database an error instead of a new
    // empty file. SQLite can hand out a handle even when opening fails, so that path closes it
    // too.
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(handle);
        return std::nullopt;
    }
    // Stays empty if the query cannot be prepared or no row matches, and an empty optional never
    // equals the expected 1.
    std::optional<int> value;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(handle, "SELECT value FROM prefs WHERE key = ?1 AND kind = 'int'", -1,
                           &stmt, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
        if (sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_int(stmt, 0);
    }
    // The statement goes first, because sqlite3_close refuses to close a connection that still has
    // one open.
    sqlite3_finalize(stmt);
    sqlite3_close(handle);
    return value;
}

TEST(FirstRun, TheGameStartsOnPlanetOneAndReportsMissionOne) {
    TempDataFolder folder;
    DataFolder::SetOverride({});  // the game gets the folder on its command line
    std::string command = "\"";
    command.append(SIPHON_BINARY)
        .append("\" --headless --frames 120 --log-level warn --data-dir \"");
    command.append(folder.Path().string()).append("\"");
    // std::system waits for the game to exit, so its files are complete before they are read
    // below.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    EXPECT_EQ(StoredInt(folder / "prefs.db", "MissionID"), 1);
    EXPECT_EQ(StoredInt(folder / "prefs.db", "CurLevel"), 1);

    std::ifstream in(folder / "analytics.jsonl");
    ASSERT_TRUE(in) << "no analytics.jsonl";
    bool started = false;
    // All three fragments must sit on the same line, so pieces of different events cannot add up
    // to a match.
    for (std::string line; std::getline(in, line);)
        if (line.find(R"("event":"MissionStarted")") != std::string::npos &&
            line.find(R"("missionID":1)") != std::string::npos &&
            line.find(R"("world":"Planet 1")") != std::string::npos)
            started = true;
    EXPECT_TRUE(started);
}

}  // namespace
}  // namespace siphon
