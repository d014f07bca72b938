#include "engine/storage/PlayerPrefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <mutex>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"

namespace siphon {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN "
    "('int','float','string')), value NOT NULL)";
constexpr const char* kSelect = "SELECT kind, value FROM prefs WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

// Why an open failed: a damaged file is moved aside and replaced; anything else
// (a locked or unreadable file) is left alone so a healthy store is never lost.
enum class OpenFailure { None, Damaged, Other };

struct Store {
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    std::filesystem::path path;  // empty for the in-memory store

    void Close() {
        sqlite3_finalize(select);
        sqlite3_finalize(upsert);
        if (db) sqlite3_close(db);
        *this = Store{};
    }
};

struct PrefsState {
    std::mutex mutex;
    Store store;
    // Closing at exit folds the write-ahead log back into the database file.
    ~PrefsState() { store.Close(); }
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

bool IsDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs `sql` and returns its first column of its first row (or "").
bool QueryText(sqlite3* db, const char* sql, std::string& out, int& code) {
    sqlite3_stmt* stmt = nullptr;
    code = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (code != SQLITE_OK) return false;
    code = sqlite3_step(stmt);
    out.clear();
    if (code == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        if (text) out = reinterpret_cast<const char*>(text);
        code = SQLITE_OK;
    } else if (code == SQLITE_DONE) {
        code = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return code == SQLITE_OK;
}

OpenFailure TryOpen(const std::string& name, Store& store, std::string& error) {
    Store s;
    int code =
        sqlite3_open_v2(name.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int failCode) {
        error = s.db ? sqlite3_errmsg(s.db) : sqlite3_errstr(failCode);
        s.Close();
        return IsDamage(failCode) ? OpenFailure::Damaged : OpenFailure::Other;
    };
    if (code != SQLITE_OK) return fail(code);
    sqlite3_busy_timeout(s.db, 2000);
    sqlite3_extended_result_codes(s.db, 1);

    std::string mode;
    // The first read of the file: a file that is not a database fails here.
    if (!QueryText(s.db, "PRAGMA journal_mode=WAL", mode, code)) return fail(code);
    if (mode != "wal" && mode != "memory") {
        Log::Warn("Preferences {} run in journal mode {} instead of wal", name, mode);
    }
    if (sqlite3_exec(s.db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return fail(sqlite3_errcode(s.db));
    }
    std::string check;
    if (!QueryText(s.db, "PRAGMA quick_check", check, code)) return fail(code);
    if (check != "ok") {
        // The report lists every damaged cell; its first findings are enough for the log.
        std::replace(check.begin(), check.end(), '\n', ' ');
        if (check.size() > 200) check = check.substr(0, 200) + "...";
        error = "integrity check failed: " + check;
        s.Close();
        return OpenFailure::Damaged;
    }
    if (sqlite3_exec(s.db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        return fail(sqlite3_errcode(s.db));
    }
    // A prefs table of some other shape cannot serve as the store either.
    if (sqlite3_prepare_v3(s.db, kSelect, -1, SQLITE_PREPARE_PERSISTENT, &s.select, nullptr) !=
            SQLITE_OK ||
        sqlite3_prepare_v3(s.db, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &s.upsert, nullptr) !=
            SQLITE_OK) {
        error = std::string("unexpected prefs table: ") + sqlite3_errmsg(s.db);
        s.Close();
        return OpenFailure::Damaged;
    }
    store = s;
    return OpenFailure::None;
}

// Moves the database and its write-ahead log aside. The log must go too: left
// in place, it would be replayed into the fresh database.
bool MoveAside(const std::filesystem::path& path, std::string& error) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::path from = path.string() + suffix;
        std::filesystem::path to = path.string() + ".bad" + suffix;
        std::error_code ec;
        if (!std::filesystem::exists(from, ec)) {
            // An old .bad log would be paired with the newly kept file.
            std::filesystem::remove(to, ec);
            continue;
        }
        if (!DurableRename(from, to, error)) return false;
    }
    return true;
}

void OpenLocked(const std::filesystem::path& path) {
    Store& store = State().store;
    store.Close();
    std::string error;
    OpenFailure failure = TryOpen(path.string(), store, error);
    if (failure == OpenFailure::None) {
        store.path = path;
        return;
    }
    if (failure == OpenFailure::Damaged) {
        Log::Error("Preferences {} are damaged ({}); keeping them as {}.bad and starting fresh",
                   path.string(), error, path.filename().string());
        std::string moveError;
        if (!MoveAside(path, moveError)) {
            Log::Error("Cannot keep the damaged preferences aside: {}", moveError);
        } else if (TryOpen(path.string(), store, error) == OpenFailure::None) {
            store.path = path;
            return;
        } else {
            Log::Error("Cannot start fresh preferences at {}: {}", path.string(), error);
        }
    } else {
        Log::Error("Cannot open preferences {}: {}", path.string(), error);
    }
    Log::Error("Preferences are kept in memory for this run and will not be saved");
    if (TryOpen(":memory:", store, error) != OpenFailure::None) {
        Log::Error("Cannot even open in-memory preferences: {}", error);
    }
}

// The store the static calls use: opened on first use when the app did not.
Store* Ready() {
    Store& store = State().store;
    if (!store.db) {
        auto path = DataFolder::File("prefs.db");
        if (path) OpenLocked(*path);
    }
    return store.db ? &store : nullptr;
}

enum class Kind { Int, Float, String };

// An empty view may carry a null pointer, which SQLite would bind as NULL.
void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text(stmt, index, text.data() ? text.data() : "", static_cast<int>(text.size()),
                      SQLITE_STATIC);
}

const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Int:
            return "int";
        case Kind::Float:
            return "float";
        case Kind::String:
            return "string";
    }
    return "?";
}

// Runs the lookup and hands the value column to `read` when the key holds
// `kind`. Returns false (the caller's default) otherwise.
template <class Read>
bool Lookup(std::string_view key, Kind kind, Read read) {
    std::lock_guard lock(State().mutex);
    Store* store = Ready();
    if (!store) return false;
    sqlite3_stmt* stmt = store->select;
    BindText(stmt, 1, key);
    int code = sqlite3_step(stmt);
    bool found = false;
    if (code == SQLITE_ROW) {
        const char* stored = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        std::string_view storedKind = stored ? stored : "";
        if (storedKind != KindName(kind)) {
            Log::Debug("Preference {} holds a {}, not a {}; using the default", key, storedKind,
                       KindName(kind));
        } else if (!read(stmt)) {
            Log::Debug("Preference {} holds an unusable {} value; using the default", key,
                       storedKind);
        } else {
            found = true;
        }
    } else if (code != SQLITE_DONE) {
        Log::Error("Cannot read preference {}: {}", key, sqlite3_errmsg(store->db));
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return found;
}

template <class Bind>
bool Put(std::string_view key, Kind kind, Bind bind) {
    std::lock_guard lock(State().mutex);
    Store* store = Ready();
    if (!store) {
        Log::Error("Cannot store preference {}: no preference store", key);
        return false;
    }
    sqlite3_stmt* stmt = store->upsert;
    BindText(stmt, 1, key);
    sqlite3_bind_text(stmt, 2, KindName(kind), -1, SQLITE_STATIC);
    bind(stmt);
    int code = sqlite3_step(stmt);
    bool ok = code == SQLITE_DONE;
    if (!ok) Log::Error("Cannot store preference {}: {}", key, sqlite3_errmsg(store->db));
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return ok;
}

}  // namespace

bool PlayerPrefs::Open(const std::filesystem::path& path) {
    std::lock_guard lock(State().mutex);
    OpenLocked(path);
    return !State().store.path.empty();
}

void PlayerPrefs::Close() {
    std::lock_guard lock(State().mutex);
    State().store.Close();
}

std::filesystem::path PlayerPrefs::OpenPath() {
    std::lock_guard lock(State().mutex);
    return State().store.path;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    int value = defaultValue;
    Lookup(key, Kind::Int, [&](sqlite3_stmt* stmt) {
        if (sqlite3_column_type(stmt, 1) != SQLITE_INTEGER) return false;
        sqlite3_int64 stored = sqlite3_column_int64(stmt, 1);
        if (stored < INT_MIN || stored > INT_MAX) return false;
        value = static_cast<int>(stored);
        return true;
    });
    return value;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    float value = defaultValue;
    Lookup(key, Kind::Float, [&](sqlite3_stmt* stmt) {
        int type = sqlite3_column_type(stmt, 1);
        if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return false;
        value = static_cast<float>(sqlite3_column_double(stmt, 1));
        return true;
    });
    return value;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::string value(defaultValue);
    Lookup(key, Kind::String, [&](sqlite3_stmt* stmt) {
        if (sqlite3_column_type(stmt, 1) != SQLITE_TEXT) return false;
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        value.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 1)));
        return true;
    });
    return value;
}

bool PlayerPrefs::HasKey(std::string_view key) {
    std::lock_guard lock(State().mutex);
    Store* store = Ready();
    if (!store) return false;
    sqlite3_stmt* stmt = store->select;
    BindText(stmt, 1, key);
    int code = sqlite3_step(stmt);
    if (code != SQLITE_ROW && code != SQLITE_DONE) {
        Log::Error("Cannot read preference {}: {}", key, sqlite3_errmsg(store->db));
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return code == SQLITE_ROW;
}

bool PlayerPrefs::SetInt(std::string_view key, int value) {
    return Put(key, Kind::Int, [&](sqlite3_stmt* stmt) { sqlite3_bind_int(stmt, 3, value); });
}

bool PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        Log::Error("Cannot store preference {}: the value is not a number", key);
        return false;
    }
    // A float widens to a double exactly, so the stored REAL reads back bit for bit.
    return Put(key, Kind::Float, [&](sqlite3_stmt* stmt) { sqlite3_bind_double(stmt, 3, value); });
}

bool PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    return Put(key, Kind::String, [&](sqlite3_stmt* stmt) { BindText(stmt, 3, value); });
}

}  // namespace siphon
