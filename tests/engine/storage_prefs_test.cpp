#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>

#include "engine/core/StdCompat.h"
#include "engine/core/Log.h"
#include "storage_temp_folder.h"

namespace siphon {
namespace {

// Runs one query straight on the database file, outside the store.
std::string QueryFile(const std::filesystem::path& path, const char* sql) {
    sqlite3* db = nullptr;
    std::string result = "<error>";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
            if (sqlite3_step(stmt) == SQLITE_ROW) {
                auto text = sqlite3_column_text(stmt, 0);
                result = text ? reinterpret_cast<const char*>(text) : "<null>";
            }
            sqlite3_finalize(stmt);
        }
    }
    sqlite3_close(db);
    return result;
}

TEST(PlayerPrefs, ValuesSurviveClosingAndReopening) {
    TempDataFolder folder;
    const auto path = folder / "prefs.db";
    ASSERT_TRUE(PlayerPrefs::Open(path));
    const float floats[] = {0.2f,    -0.0f,      FLT_MIN, std::numeric_limits<float>::denorm_min(),
                            FLT_MAX, 123456.789f};
    EXPECT_TRUE(PlayerPrefs::SetInt("Coins", INT_MIN));
    EXPECT_TRUE(PlayerPrefs::SetInt("Cash", INT_MAX));
    for (size_t i = 0; i < std::size(floats); ++i) {
        EXPECT_TRUE(PlayerPrefs::SetFloat("f" + std::to_string(i), floats[i]));
    }
    const std::string text("Fossil\0 ünï\n", 13);
    EXPECT_TRUE(PlayerPrefs::SetString("Stars", text));
    EXPECT_TRUE(PlayerPrefs::SetString("", ""));
    // A later set replaces the value, also with another kind.
    EXPECT_TRUE(PlayerPrefs::SetFloat("Kind", 1.5f));
    EXPECT_TRUE(PlayerPrefs::SetInt("Kind", 7));
    PlayerPrefs::Close();

    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", 0), INT_MIN);
    EXPECT_EQ(PlayerPrefs::GetInt("Cash", 0), INT_MAX);
    for (size_t i = 0; i < std::size(floats); ++i) {
        float read = PlayerPrefs::GetFloat("f" + std::to_string(i), 99.0f);
        EXPECT_EQ(BitCast<uint32_t>(read), BitCast<uint32_t>(floats[i])) << i;
    }
    EXPECT_EQ(PlayerPrefs::GetString("Stars", "x"), text);
    EXPECT_TRUE(PlayerPrefs::HasKey(""));
    EXPECT_EQ(PlayerPrefs::GetString("", "x"), "");
    EXPECT_EQ(PlayerPrefs::GetInt("Kind", 0), 7);
    EXPECT_EQ(QueryFile(path, "SELECT count(*) FROM prefs WHERE key = 'Kind'"), "1");
}

TEST(PlayerPrefs, MissingKeyReadsDefaultAndCreatesNothing) {
    TempDataFolder folder;
    const auto path = folder / "prefs.db";
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_EQ(PlayerPrefs::GetInt("CurLevel", 1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Pet1", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("pet2Timer", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("Free", "0000000000"), "0000000000");
    EXPECT_FALSE(PlayerPrefs::HasKey("CurLevel"));
    PlayerPrefs::Close();

    EXPECT_EQ(QueryFile(path, "SELECT count(*) FROM prefs"), "0");
    EXPECT_EQ(QueryFile(path, "SELECT sql FROM sqlite_master WHERE name = 'prefs'"),
              "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN "
              "('int','float','string')), value NOT NULL)");
    EXPECT_EQ(QueryFile(path, "PRAGMA journal_mode"), "wal");
}

TEST(PlayerPrefs, ReadOfAnotherKindGivesDefault) {
    TempDataFolder folder;
    ASSERT_TRUE(PlayerPrefs::Open(folder / "prefs.db"));
    PlayerPrefs::SetInt("i", 5);
    PlayerPrefs::SetFloat("f", 1.5f);
    PlayerPrefs::SetString("s", "12");
    LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("i", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("f", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("s", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("s", -1.0f), -1.0f);
    EXPECT_TRUE(PlayerPrefs::HasKey("i") && PlayerPrefs::HasKey("f") && PlayerPrefs::HasKey("s"));
    ASSERT_EQ(log.Lines().size(), 6u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Debug);
    EXPECT_TRUE(log.Contains("Preference f holds a float, not a int"));
    // The stored values are untouched by the mismatched reads.
    EXPECT_EQ(PlayerPrefs::GetInt("i", 0), 5);
    EXPECT_EQ(PlayerPrefs::GetFloat("f", 0), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("s", ""), "12");
}

TEST(PlayerPrefs, NotANumberIsRefused) {
    TempDataFolder folder;
    ASSERT_TRUE(PlayerPrefs::Open(folder / "prefs.db"));
    PlayerPrefs::SetFloat("pet2Timer", 3.0f);
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::SetFloat("pet2Timer", std::nanf("")));
    EXPECT_TRUE(log.Contains("Cannot store preference pet2Timer: the value is not a number"));
    EXPECT_EQ(PlayerPrefs::GetFloat("pet2Timer", 0.0f), 3.0f);
}

// Damage that SQLite reports at different places: not a database at all, a
// wrecked header, and a database whose table pages are scribbled over.
std::string Garbage() {
    return std::string(5000, 'x');
}

std::string WreckedHeader(const std::filesystem::path& scratch) {
    std::string bytes = ReadWhole(scratch);
    for (size_t i = 0; i < 100 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
    return bytes;
}

std::string ScribbledPages(const std::filesystem::path& scratch) {
    std::string bytes = ReadWhole(scratch);
    for (size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(i * 31);
    return bytes;
}

class DamagedPrefs : public ::testing::TestWithParam<int> {};

TEST_P(DamagedPrefs, AreKeptAsideAndAFreshStoreWorks) {
    TempDataFolder folder;
    const auto path = folder / "prefs.db";
    // A real store with enough rows to span several pages, checkpointed into the file.
    const auto scratch = folder / "scratch.db";
    ASSERT_TRUE(PlayerPrefs::Open(scratch));
    for (int i = 0; i < 300; ++i) PlayerPrefs::SetString("key" + std::to_string(i), Garbage());
    PlayerPrefs::Close();
    const std::string damaged = GetParam() == 0   ? Garbage()
                                : GetParam() == 1 ? WreckedHeader(scratch)
                                                  : ScribbledPages(scratch);
    WriteWhole(path, damaged);

    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_TRUE(log.Contains("are damaged")) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    EXPECT_EQ(ReadWhole(folder / "prefs.db.bad"), damaged);
    EXPECT_FALSE(PlayerPrefs::HasKey("key1"));
    EXPECT_TRUE(PlayerPrefs::SetInt("Coins", 12));
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", 0), 12);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedPrefs, ::testing::Values(0, 1, 2));

TEST(PlayerPrefs, ForeignTableShapeIsKeptAside) {
    TempDataFolder folder;
    const auto path = folder / "prefs.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, data BLOB)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_TRUE(std::filesystem::exists(folder / "prefs.db.bad"));
    EXPECT_TRUE(PlayerPrefs::SetInt("Tut", 1));
    EXPECT_EQ(PlayerPrefs::GetInt("Tut", 0), 1);
}

TEST(PlayerPrefs, UnopenableStoreRunsFromMemory) {
    TempDataFolder folder;
    WriteWhole(folder / "file", "a regular file, not a folder");
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Open(folder / "file" / "prefs.db"));
    EXPECT_TRUE(log.Contains("kept in memory"));
    EXPECT_TRUE(PlayerPrefs::OpenPath().empty());
    EXPECT_TRUE(PlayerPrefs::SetString("Version", "0.1.0"));
    EXPECT_EQ(PlayerPrefs::GetString("Version", ""), "0.1.0");
}

TEST(PlayerPrefs, FirstUseOpensTheDataFolderStore) {
    TempDataFolder folder;
    PlayerPrefs::Close();
    EXPECT_TRUE(PlayerPrefs::SetInt("MissionID", 3));
    EXPECT_EQ(PlayerPrefs::OpenPath(), folder / "prefs.db");
    PlayerPrefs::Close();
    EXPECT_EQ(QueryFile(folder / "prefs.db", "SELECT value FROM prefs WHERE key = 'MissionID'"),
              "3");
}

TEST(PlayerPrefs, SetSurvivesTheProcessBeingKilled) {
    TempDataFolder folder;
    const auto path = folder / "prefs.db";
    PlayerPrefs::Close();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PlayerPrefs::Open(path);
        PlayerPrefs::SetInt("Coins", 41);
        PlayerPrefs::SetInt("Coins", 42);
        raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", 0), 42);
}

}  // namespace
}  // namespace siphon
