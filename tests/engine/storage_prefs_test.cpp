/*
 * Runs the PlayerPrefs store on real SQLite files and checks what survives a reopen, damage, a
 * lock held elsewhere, a read-only open and a kill. A typical test makes a TempDataFolder, opens a
 * store in it, sets values and closes, then reads back through a second Open or through QueryFile,
 * which bypasses the store. PlayerPrefs is reached through static calls and so is shared state:
 * tests close it between steps, and the folder's destructor closes it last. LogCapture is started
 * just before the calls whose messages matter, so earlier output is not counted.
 */
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <functional>

#include "engine/core/Log.h"
#include "engine/core/StdCompat.h"
#include "storage_temp_folder.h"

namespace siphon {
namespace {

// Runs one query straight on the database file, outside the store.
std::string QueryFile(const std::filesystem::path& path, const char* sql) {
    sqlite3* db = nullptr;
    // Stays "<error>" when the open or the prepare fails or the query gives no row, so a broken
    // query cannot pass for a real value. Just the first column of the first row is returned, as
    // text: a count of one comes back as "1".
    std::string result = "<error>";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
            if (sqlite3_step(stmt) == SQLITE_ROW) {
                auto text = sqlite3_column_text(stmt, 0);
                // The text belongs to the statement, so it is copied into the result before the
                // finalize below frees it.
                result = text ? reinterpret_cast<const char*>(text) : "<null>";
            }
            sqlite3_finalize(stmt);
        }
    }
    // SQLite usually hands out a handle even when opening fails, so the close stands outside the
    // success branch; closing a null handle does nothing.
    sqlite3_close(db);
    return result;
}

TEST(PlayerPrefs, ValuesSurviveClosingAndReopening) {
    TempDataFolder folder;
    const auto path = folder / "prefs.db";
    ASSERT_TRUE(PlayerPrefs::Open(path));
    // Values that a detour through short decimal text or a flush to zero would change: negative
    // zero, the smallest normal and denormal floats, the largest float, and one that needs all its
    // digits.
    const float floats[] = {0.2f,    -0.0f,      FLT_MIN, std::numeric_limits<float>::denorm_min(),
                            FLT_MAX, 123456.789f};
    EXPECT_TRUE(PlayerPrefs::SetInt("Coins", INT_MIN));
    EXPECT_TRUE(PlayerPrefs::SetInt("Cash", INT_MAX));
    for (size_t i = 0; i < std::size(floats); ++i) {
        EXPECT_TRUE(PlayerPrefs::SetFloat("f" + std::to_string(i), floats[i]));
    }
    // The explicit length carries the string past the embedded zero byte. Without it the
    // constructor would stop after the six letters of "Fossil", and the test would no longer cover
    // text that contains one.
    const std::string text("Fossil\0 ünï\n", 13);
    EXPECT_TRUE(PlayerPrefs::SetString("Stars", text));
    // The empty string is a legal key, distinct from a missing one; HasKey below must find it
    // after the reopen.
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
        // Compares bit patterns because -0.0f == 0.0f is true, so a plain comparison would miss a
        // lost sign.
        EXPECT_EQ(BitCast<uint32_t>(read), BitCast<uint32_t>(floats[i])) << i;
    }
    EXPECT_EQ(PlayerPrefs::GetString("Stars", "x"), text);
    EXPECT_TRUE(PlayerPrefs::HasKey(""));
    EXPECT_EQ(PlayerPrefs::GetString("", "x"), "");
    EXPECT_EQ(PlayerPrefs::GetInt("Kind", 0), 7);
    // One row means that the int took the place of the float under the same key, rather than
    // standing beside it.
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

    // Counts rows from outside the store: the four reads above must not have written their
    // defaults.
    EXPECT_EQ(QueryFile(path, "SELECT count(*) FROM prefs"), "0");
    // SQLite keeps the text of the CREATE statement, so this pins the exact schema. Even a change
    // of spacing in the store's statement needs a change here.
    EXPECT_EQ(QueryFile(path, "SELECT sql FROM sqlite_master WHERE name = 'prefs'"),
              "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN "
              "('int','float','string')), value NOT NULL)");
    // WAL mode is recorded in the database file itself, which is why a separate connection can see
    // it after the close.
    EXPECT_EQ(QueryFile(path, "PRAGMA journal_mode"), "wal");
}

TEST(PlayerPrefs, ReadOfAnotherKindGivesDefault) {
    TempDataFolder folder;
    ASSERT_TRUE(PlayerPrefs::Open(folder / "prefs.db"));
    PlayerPrefs::SetInt("i", 5);
    PlayerPrefs::SetFloat("f", 1.5f);
    PlayerPrefs::SetString("s", "12");
    // Starts after the sets, so the line count below covers the reads alone.
    LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("i", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("f", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("s", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("s", -1.0f), -1.0f);
    EXPECT_TRUE(PlayerPrefs::HasKey("i") && PlayerPrefs::HasKey("f") && PlayerPrefs::HasKey("s"));
    // A mismatch resets what the player had: a warning, once per key.
    EXPECT_EQ(PlayerPrefs::GetInt("s", -1), -1);
    // Seven mismatched reads have run, two each on i and f and three on s, yet there is one line
    // per key.
    ASSERT_EQ(log.Lines().size(), 3u);
    for (const auto& line : log.Lines()) EXPECT_EQ(line.level, LogLevel::Warn);
    // Each message names the kind asked for first: i was read as a float before it was read as a
    // string, while f and s were first read as ints.
    EXPECT_TRUE(log.Contains("Preference i holds a int, not a float; using the default"));
    EXPECT_TRUE(log.Contains("Preference f holds a float, not a int"));
    EXPECT_TRUE(log.Contains("Preference s holds a string, not a int"));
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
    // The refused set must leave the earlier 3.0 in place, neither erasing it nor storing a zero.
    EXPECT_EQ(PlayerPrefs::GetFloat("pet2Timer", 0.0f), 3.0f);
}

// Damage that SQLite reports at different places: not a database at all, a
// wrecked header, and a database whose table pages are scribbled over.
std::string Garbage() {
    return std::string(5000, 'x');
}

std::string WreckedHeader(const std::filesystem::path& scratch) {
    std::string bytes = ReadWhole(scratch);
    // Covers the 100-byte header that opens every SQLite file and leaves the pages' remaining
    // bytes alone, so the size still looks right.
    for (size_t i = 0; i < 100 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
    return bytes;
}

std::string ScribbledPages(const std::filesystem::path& scratch) {
    std::string bytes = ReadWhole(scratch);
    // Leaves the first 4096 bytes intact, header included, and changes every seventh byte after
    // them. The value follows from the offset, so the damage is the same on each run: offset 4096
    // gets 4096 * 31 mod 256 = 0, and offset 4103 gets 217.
    for (size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(i * 31);
    return bytes;
}

// The parameter picks the damage: 0 is plain garbage, 1 a wrecked header, and any other value
// scribbled pages. A new kind needs its own branch in the test as well as a value in the
// instantiation.
class DamagedPrefs : public ::testing::TestWithParam<int> {};

TEST_P(DamagedPrefs, AreKeptAsideAndAFreshStoreWorks) {
    TempDataFolder folder;
    const auto path = folder / "prefs.db";
    // A real store with enough rows to span several pages, checkpointed into the file.
    const auto scratch = folder / "scratch.db";
    ASSERT_TRUE(PlayerPrefs::Open(scratch));
    for (int i = 0; i < 300; ++i) PlayerPrefs::SetString("key" + std::to_string(i), Garbage());
    // Must come before the scratch file is read. In WAL mode new rows can sit in a side file until
    // the last connection closes, and the copy would then lack them.
    PlayerPrefs::Close();
    const std::string damaged = GetParam() == 0   ? Garbage()
                                : GetParam() == 1 ? WreckedHeader(scratch)
                                                  : ScribbledPages(scratch);
    WriteWhole(path, damaged);

    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_TRUE(log.Contains("are damaged")) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    // The set-aside file has to match byte for byte, so that whatever was in it can still be
    // examined or recovered.
    EXPECT_EQ(ReadWhole(folder / "prefs.db.bad"), damaged);
    EXPECT_FALSE(PlayerPrefs::HasKey("key1"));
    EXPECT_TRUE(PlayerPrefs::SetInt("Coins", 12));
    PlayerPrefs::Close();
    // The second open shows that the replacement store reached the disk and is not itself taken
    // for damaged.
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", 0), 12);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedPrefs, ::testing::Values(0, 1, 2));

// What may stand where the store should be: each is logged like any other
// damage and set aside, and a fresh store takes its place.
struct UnusableStore {
    const char* what;
    // Puts the unusable thing at the given path; it runs before the store is opened.
    std::function<void(const std::filesystem::path&)> make;
    // The exact words expected between the parentheses of the "are damaged (...)" message.
    const char* reason;
};

// Runs one case in its own folder. A failed ASSERT here returns from this helper alone, so a
// caller's loop goes on to its next case; the trace tells which one failed.
void ExpectFreshStore(const UnusableStore& c) {
    SCOPED_TRACE(c.what);
    TempDataFolder folder;
    const auto path = folder / "prefs.db";
    c.make(path);
    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_TRUE(log.Contains(std::string("are damaged (") + c.reason + ")"));
    // symlink_status looks at the link itself, so a symlink that was set aside is found whatever
    // its target is.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(folder / "prefs.db.bad")));
    EXPECT_TRUE(PlayerPrefs::SetInt("Cash", 3));
    PlayerPrefs::Close();
    EXPECT_EQ(QueryFile(path, "SELECT value FROM prefs WHERE key = 'Cash'"), "3");
}

TEST(PlayerPrefs, EmptyOrNonRegularStoreFileIsLoggedAsDamage) {
    // The symlink to /dev/zero leads to a source that never ends, so a check that read the content
    // through would not return. The file type has to decide.
    const UnusableStore cases[] = {
        {"empty", [](const auto& p) { WriteWhole(p, ""); }, "the file is empty"},
        {"folder", [](const auto& p) { std::filesystem::create_directory(p); },
         "it is not a regular file"},
        {"device", [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); },
         "it is not a regular file"},
    };
    for (const UnusableStore& c : cases) ExpectFreshStore(c);
}

TEST(PlayerPrefs, AFifoStoreFileIsLoggedAsDamage) {
    // Opening a FIFO for reading normally blocks until a writer appears, so a store that opened
    // the path before looking at its type could hang here.
    ExpectFreshStore({"fifo", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
                      "it is not a regular file"});
}

// Rewrites one key's copy inside the key index only, so the table still holds
// the row but a lookup through the index no longer finds it.
void DamageIndexEntry(const std::filesystem::path& path, const std::string& key) {
    // A TEXT primary key makes SQLite build this index by itself. If the query fails, std::stoi
    // throws on "<error>" and the test stops before touching the file.
    const int page = std::stoi(QueryFile(
        path, "SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_prefs_1'"));
    const int pageSize = std::stoi(QueryFile(path, "PRAGMA page_size"));
    std::string bytes = ReadWhole(path);
    // Pages are numbered from 1, so page 3 with 4096-byte pages starts at byte 8192.
    const size_t begin = static_cast<size_t>(page - 1) * static_cast<size_t>(pageSize);
    const size_t at = bytes.find(key, begin);
    // The key must lie within the index's root page. A match further on would belong to another
    // page, perhaps the table's own row, so the store must stay small enough for the index to fit
    // one page.
    ASSERT_TRUE(at != std::string::npos && at < begin + static_cast<size_t>(pageSize));
    // Raises the last letter by one, so "StackerLevel" becomes "StackerLevem". The length is
    // unchanged and the entry still sorts between "Cash" and "SuckerLevel", which leaves the page
    // well formed and its order intact.
    bytes[at + key.size() - 1] = static_cast<char>(bytes[at + key.size() - 1] + 1);
    WriteWhole(path, bytes);
}

TEST(PlayerPrefs, IndexDamageIsFoundAtOpenAndRepairedWithoutLoss) {
    TempDataFolder folder;
    const auto path = folder / "prefs.db";
    ASSERT_TRUE(PlayerPrefs::Open(path));
    PlayerPrefs::SetInt("Cash", 900);
    PlayerPrefs::SetInt("StackerLevel", 7);
    PlayerPrefs::SetInt("SuckerLevel", 4);
    // The bytes are edited directly in the file, so the rows must be written there and the
    // connection gone first.
    PlayerPrefs::Close();
    DamageIndexEntry(path, "StackerLevel");
    // The quick check is blind to it; the full one is not.
    ASSERT_EQ(QueryFile(path, "PRAGMA quick_check"), "ok");
    // Makes sure that the damage took hold; otherwise the checks below would pass on a healthy
    // file.
    ASSERT_NE(QueryFile(path, "PRAGMA integrity_check"), "ok");

    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_TRUE(log.Contains("had a damaged index"))
        << (log.Lines().empty() ? "" : log.Lines()[0].text);
    // The default of 1 differs from the stored 7, so a lookup that still missed the row would
    // show.
    EXPECT_EQ(PlayerPrefs::GetInt("StackerLevel", 1), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("Cash", 0), 900);
    EXPECT_EQ(PlayerPrefs::GetInt("SuckerLevel", 1), 4);
    PlayerPrefs::Close();
    EXPECT_EQ(QueryFile(path, "PRAGMA integrity_check"), "ok");
}

// Another process (here: another connection) holding the store's write lock.
class OtherWriter {
  public:
    // Takes the write lock and leaves a row uncommitted. The table must already exist, and errors
    // show only through Holding(), which turns true once the insert has worked.
    explicit OtherWriter(const std::filesystem::path& path) {
        sqlite3_open(path.c_str(), &db_);
        sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        held_ = sqlite3_exec(db_, "INSERT OR REPLACE INTO prefs VALUES('Other','int',1)", nullptr,
                             nullptr, nullptr) == SQLITE_OK;
    }
    ~OtherWriter() { Release(); }
    bool Holding() const { return held_; }
    // Commits the pending row and so frees the lock. Clearing the handle makes a second call
    // harmless, which matters because the destructor calls this again after a test has done so.
    void Release() {
        if (db_) sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

  private:
    sqlite3* db_ = nullptr;
    bool held_ = false;
};

TEST(PlayerPrefs, LockedStoreKeepsWritesInMemoryUntilItIsFree) {
    // Both rounds free the lock before Close. In the first, another set follows and can carry the
    // waiting writes; in the second nothing follows, so Close has to write them.
    for (bool freedBeforeClose : {false, true}) {
        SCOPED_TRACE(freedBeforeClose ? "written at close" : "written with the next write");
        TempDataFolder folder;
        const auto path = folder / "prefs.db";
        ASSERT_TRUE(PlayerPrefs::Open(path));
        PlayerPrefs::SetInt("Cash", 1);
        OtherWriter other(path);
        ASSERT_TRUE(other.Holding());

        LogCapture log;
        const auto start = std::chrono::steady_clock::now();
        // Each of these used to wait out the whole busy timeout.
        for (int i = 0; i < 20; ++i) EXPECT_TRUE(PlayerPrefs::SetInt("Cash", 100 + i));
        EXPECT_TRUE(PlayerPrefs::SetString("Stars", "01"));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        // One message for all 21 writes made while the lock was held.
        EXPECT_EQ(log.Count("locked by another process"), 1);
        // The loop's last value, 100 + 19, comes back although the file cannot have it yet.
        EXPECT_EQ(PlayerPrefs::GetInt("Cash", 0), 119);
        EXPECT_EQ(PlayerPrefs::GetString("Stars", ""), "01");
        EXPECT_TRUE(PlayerPrefs::HasKey("Stars"));

        other.Release();
        if (!freedBeforeClose) {
            EXPECT_TRUE(PlayerPrefs::SetInt("Coins", 5));
        }
        PlayerPrefs::Close();
        EXPECT_EQ(QueryFile(path, "SELECT value FROM prefs WHERE key = 'Cash'"), "119");
        EXPECT_EQ(QueryFile(path, "SELECT value FROM prefs WHERE key = 'Stars'"), "01");
        // The other connection's row must survive, so the waiting writes have to be merged into
        // the file rather than replace its contents.
        EXPECT_EQ(QueryFile(path, "SELECT value FROM prefs WHERE key = 'Other'"), "1");
    }
}

TEST(PlayerPrefs, ReadOnlyStoreReadsTheSaveAndWritesNothing) {
    TempDataFolder folder;
    const auto path = folder / "prefs.db";
    ASSERT_TRUE(PlayerPrefs::Open(path));
    PlayerPrefs::SetInt("Cash", 250);
    PlayerPrefs::SetString("LevelLoad", "01");
    PlayerPrefs::Close();
    // Taken after the close, so it holds the finished file that the read-only run must leave
    // unchanged.
    const std::string before = ReadWhole(path);

    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::OpenReadOnly(path));
    EXPECT_EQ(PlayerPrefs::GetInt("Cash", 0), 250);
    EXPECT_EQ(PlayerPrefs::GetString("LevelLoad", "0"), "01");
    // The run plays on with what it sets, and none of it reaches the file.
    EXPECT_FALSE(PlayerPrefs::SetInt("Cash", 400));
    EXPECT_EQ(PlayerPrefs::GetInt("Cash", 0), 400);
    PlayerPrefs::Close();
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].text;
    // Compares the whole file, which would also reveal a write that left the values themselves
    // alone.
    EXPECT_EQ(ReadWhole(path), before);
    EXPECT_EQ(QueryFile(path, "SELECT value FROM prefs WHERE key = 'Cash'"), "250");
}

TEST(PlayerPrefs, ForeignTableShapeIsKeptAside) {
    TempDataFolder folder;
    const auto path = folder / "prefs.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // A sound SQLite file whose prefs table has other columns: an integrity check alone would
    // accept it, so the table's shape has to be examined too.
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
    // The parent of this path is a regular file, so no database can be created there.
    EXPECT_FALSE(PlayerPrefs::Open(folder / "file" / "prefs.db"));
    EXPECT_TRUE(log.Contains("kept in memory"));
    EXPECT_TRUE(PlayerPrefs::OpenPath().empty());
    // Sets succeed here with no file behind them, unlike in a read-only store, where they return
    // false.
    EXPECT_TRUE(PlayerPrefs::SetString("Version", "0.1.0"));
    EXPECT_EQ(PlayerPrefs::GetString("Version", ""), "0.1.0");
}

TEST(PlayerPrefs, FirstUseOpensTheDataFolderStore) {
    TempDataFolder folder;
    // Makes sure that no store is open, so the set below has to open one by itself in the folder
    // that TempDataFolder made the data folder.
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
    // An SQLite connection must not be carried across a fork, so none may be open at this point.
    PlayerPrefs::Close();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PlayerPrefs::Open(path);
        PlayerPrefs::SetInt("Coins", 41);
        PlayerPrefs::SetInt("Coins", 42);
        // SIGKILL cannot be caught, so neither Close nor a destructor runs in the child. What the
        // parent reads later was stored by the sets themselves.
        raise(SIGKILL);
        // Reached only if the signal failed. It skips the test framework's exit work in the child,
        // and the parent's check for a killing signal then fails.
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
