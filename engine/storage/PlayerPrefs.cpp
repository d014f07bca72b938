#include "engine/storage/PlayerPrefs.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <system_error>
#include <variant>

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

// A write waits this long for another connection's lock only when the game
// is closing the store; during play it never waits (see Put).
constexpr int kReadBusyMs = 2000;
constexpr int kCloseBusyMs = 2000;

struct Store {
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    std::filesystem::path path;  // empty for the in-memory store
    bool readOnly = false;       // opened from a read-only data folder: nothing is written

    void Close() {
        sqlite3_finalize(select);
        sqlite3_finalize(upsert);
        if (db) sqlite3_close(db);
        *this = Store{};
    }
};

enum class Kind { Int, Float, String };

// A value set while the store could not take it (locked by another process,
// or read-only): reads see it, and a locked store gets it later.
struct Held {
    Kind kind;
    std::variant<sqlite3_int64, double, std::string> value;
};

struct PrefsState {
    std::mutex mutex;
    Store store;
    std::map<std::string, Held, std::less<>> held;
    bool lockReported = false;  // the locked store was logged since it last took a write
    std::set<std::string, std::less<>> mismatchReported;  // keys whose kind mismatch was logged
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

bool IsBusy(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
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

// How a store file is opened: for play, or from a read-only folder. A
// read-only folder cannot take the write-ahead log's side files, so the last
// try treats the file as unchanging.
enum class Access { ReadWrite, ReadOnly, Immutable };

// A path as a "file:" URI; the characters a URI gives a meaning are escaped.
std::string FileUri(const std::string& path) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#')
            uri += fmt::format("%{:02x}", static_cast<unsigned char>(c));
        else
            uri += c;
    }
    return uri;
}

OpenFailure TryOpen(const std::string& name, Access access, Store& store, std::string& error) {
    Store s;
    s.readOnly = access != Access::ReadWrite;
    const std::string uri = access == Access::Immutable ? FileUri(name) + "?immutable=1" : name;
    const int flags = access == Access::ReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                                  : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    int code = sqlite3_open_v2(uri.c_str(), &s.db, flags, nullptr);
    auto fail = [&](int failCode) {
        error = s.db ? sqlite3_errmsg(s.db) : sqlite3_errstr(failCode);
        s.Close();
        return IsDamage(failCode) ? OpenFailure::Damaged : OpenFailure::Other;
    };
    if (code != SQLITE_OK) return fail(code);
    sqlite3_busy_timeout(s.db, kReadBusyMs);
    sqlite3_extended_result_codes(s.db, 1);

    std::string text;
    if (!s.readOnly) {
        // The first read of the file: a file that is not a database fails here.
        if (!QueryText(s.db, "PRAGMA journal_mode=WAL", text, code)) return fail(code);
        if (text != "wal" && text != "memory") {
            Log::Warn("Preferences {} run in journal mode {} instead of wal", name, text);
        }
        if (sqlite3_exec(s.db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) !=
            SQLITE_OK) {
            return fail(sqlite3_errcode(s.db));
        }
    }
    // The full check: the quick one misses an index that no longer matches its
    // table, which makes a stored key read as missing. The store is small, so
    // this costs milliseconds.
    if (!QueryText(s.db, "PRAGMA integrity_check", text, code)) return fail(code);
    if (text != "ok" && !s.readOnly) {
        // An index that lost step with its table is rebuilt from the table,
        // which keeps every value; other damage remains and is handled below.
        std::string report = text;
        if (sqlite3_exec(s.db, "REINDEX", nullptr, nullptr, nullptr) == SQLITE_OK &&
            QueryText(s.db, "PRAGMA integrity_check", text, code) && text == "ok") {
            std::replace(report.begin(), report.end(), '\n', ' ');
            Log::Warn("Preferences {} had a damaged index ({}); rebuilt it from the stored values",
                      name, report.substr(0, 200));
        }
    }
    if (text != "ok") {
        // The report lists every damaged cell; its first findings are enough for the log.
        std::replace(text.begin(), text.end(), '\n', ' ');
        if (text.size() > 200) text = text.substr(0, 200) + "...";
        error = "integrity check failed: " + text;
        s.Close();
        return OpenFailure::Damaged;
    }
    if (!s.readOnly && sqlite3_exec(s.db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        return fail(sqlite3_errcode(s.db));
    }
    // A prefs table of some other shape cannot serve as the store either.
    if (sqlite3_prepare_v3(s.db, kSelect, -1, SQLITE_PREPARE_PERSISTENT, &s.select, nullptr) !=
            SQLITE_OK ||
        (!s.readOnly && sqlite3_prepare_v3(s.db, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &s.upsert,
                                           nullptr) != SQLITE_OK)) {
        error = std::string("unexpected prefs table: ") + sqlite3_errmsg(s.db);
        s.Close();
        return OpenFailure::Damaged;
    }
    store = s;
    return OpenFailure::None;
}

// Why the file at `path` cannot hold a store, or "" when it may (or is missing).
// An empty file would open as a fresh store and hide that the old one was
// lost; a folder, FIFO or device is no store at all.
std::string UnusableFile(const std::filesystem::path& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) return {};
    if (!std::filesystem::is_regular_file(status)) return "it is not a regular file";
    if (std::filesystem::file_size(path, ec) == 0 && !ec) return "the file is empty";
    return {};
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

void ResetSession(PrefsState& state) {
    state.held.clear();
    state.lockReported = false;
    state.mismatchReported.clear();
}

void OpenInMemory(Store& store) {
    Log::Error("Preferences are kept in memory for this run and will not be saved");
    std::string error;
    if (TryOpen(":memory:", Access::ReadWrite, store, error) != OpenFailure::None) {
        Log::Error("Cannot even open in-memory preferences: {}", error);
    }
}

void OpenLocked(const std::filesystem::path& path) {
    PrefsState& state = State();
    Store& store = state.store;
    store.Close();
    ResetSession(state);
    std::string error = UnusableFile(path);
    OpenFailure failure = OpenFailure::Damaged;
    if (error.empty()) failure = TryOpen(path.string(), Access::ReadWrite, store, error);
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
        } else if (TryOpen(path.string(), Access::ReadWrite, store, error) == OpenFailure::None) {
            store.path = path;
            return;
        } else {
            Log::Error("Cannot start fresh preferences at {}: {}", path.string(), error);
        }
    } else {
        Log::Error("Cannot open preferences {}: {}", path.string(), error);
    }
    OpenInMemory(store);
}

void OpenReadOnlyLocked(const std::filesystem::path& path) {
    PrefsState& state = State();
    Store& store = state.store;
    store.Close();
    ResetSession(state);
    std::string error = UnusableFile(path);
    if (error.empty() &&
        (TryOpen(path.string(), Access::ReadOnly, store, error) == OpenFailure::None ||
         TryOpen(path.string(), Access::Immutable, store, error) == OpenFailure::None)) {
        store.path = path;
        return;
    }
    // Nothing can be set aside in a read-only folder: play on from defaults.
    Log::Error("Cannot read preferences {}: {}", path.string(), error);
    OpenInMemory(store);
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

// A stored value as the read found it.
struct Found {
    std::string kind;
    int type = SQLITE_NULL;  // SQLite's type of the value column
    sqlite3_int64 integer = 0;
    double real = 0.0;
    std::string text;
};

Found FromHeld(const Held& held) {
    Found f;
    f.kind = KindName(held.kind);
    if (const auto* i = std::get_if<sqlite3_int64>(&held.value)) {
        f.type = SQLITE_INTEGER;
        f.integer = *i;
    } else if (const auto* d = std::get_if<double>(&held.value)) {
        f.type = SQLITE_FLOAT;
        f.real = *d;
    } else {
        f.type = SQLITE_TEXT;
        f.text = std::get<std::string>(held.value);
    }
    return f;
}

// The value under `key`: a held one first, else the store's. False when missing.
bool Fetch(PrefsState& state, std::string_view key, Found& out) {
    if (auto it = state.held.find(key); it != state.held.end()) {
        out = FromHeld(it->second);
        return true;
    }
    Store* store = Ready();
    if (!store) return false;
    sqlite3_stmt* stmt = store->select;
    BindText(stmt, 1, key);
    int code = sqlite3_step(stmt);
    if (code == SQLITE_ROW) {
        const char* stored = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        out.kind = stored ? stored : "";
        out.type = sqlite3_column_type(stmt, 1);
        out.integer = sqlite3_column_int64(stmt, 1);
        out.real = sqlite3_column_double(stmt, 1);
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        out.text.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 1)));
    } else if (code != SQLITE_DONE) {
        Log::Error("Cannot read preference {}: {}", key, sqlite3_errmsg(store->db));
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return code == SQLITE_ROW;
}

// Hands the value under `key` to `read` when it holds `kind`. Returns false
// (the caller's default) otherwise; a value of the wrong kind is a warning,
// once per key, since it resets what the player had.
template <class Read>
bool Lookup(std::string_view key, Kind kind, Read read) {
    std::lock_guard lock(State().mutex);
    PrefsState& state = State();
    Found found;
    if (!Fetch(state, key, found)) return false;
    std::string problem;
    if (found.kind != KindName(kind)) {
        problem = fmt::format("holds a {}, not a {}", found.kind, KindName(kind));
    } else if (!read(found)) {
        problem = fmt::format("holds an unusable {} value", found.kind);
    } else {
        return true;
    }
    if (state.mismatchReported.insert(std::string(key)).second)
        Log::Warn("Preference {} {}; using the default", key, problem);
    return false;
}

void BindValue(sqlite3_stmt* stmt, int index, const Held& held) {
    if (const auto* i = std::get_if<sqlite3_int64>(&held.value))
        sqlite3_bind_int64(stmt, index, *i);
    else if (const auto* d = std::get_if<double>(&held.value))
        sqlite3_bind_double(stmt, index, *d);
    else
        BindText(stmt, index, std::get<std::string>(held.value));
}

int Upsert(Store& store, std::string_view key, const Held& held) {
    sqlite3_stmt* stmt = store.upsert;
    BindText(stmt, 1, key);
    sqlite3_bind_text(stmt, 2, KindName(held.kind), -1, SQLITE_STATIC);
    BindValue(stmt, 3, held);
    int code = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return code;
}

// Writes the held values in one transaction; they stay held if it fails.
bool WriteHeld(PrefsState& state, Store& store) {
    if (state.held.empty()) return true;
    if (sqlite3_exec(store.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    for (const auto& [key, held] : state.held) {
        if (Upsert(store, key, held) != SQLITE_DONE) {
            sqlite3_exec(store.db, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
    }
    if (sqlite3_exec(store.db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_exec(store.db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    Log::Info("Stored {} preference changes kept while the store was locked", state.held.size());
    state.held.clear();
    state.lockReported = false;
    return true;
}

// A write never waits for another process's lock: that would stall the frame
// for the whole busy timeout. A value the store cannot take now is held in
// memory and written with the next write that gets through, or at close.
bool Put(std::string_view key, Held value) {
    std::lock_guard lock(State().mutex);
    PrefsState& state = State();
    Store* store = Ready();
    if (!store) {
        Log::Error("Cannot store preference {}: no preference store", key);
        return false;
    }
    if (store->readOnly) {
        // Said once at the start: this run plays on without saving.
        state.held.insert_or_assign(std::string(key), std::move(value));
        return false;
    }
    sqlite3_busy_timeout(store->db, 0);
    int code = Upsert(*store, key, value);
    bool ok = code == SQLITE_DONE;
    if (ok) {
        state.held.erase(std::string(key));  // an older held value must not win later
        WriteHeld(state, *store);
    } else if (IsBusy(code)) {
        if (!state.lockReported)
            Log::Warn(
                "Preferences are locked by another process; changes are kept in memory "
                "until the store is free");
        state.lockReported = true;
        state.held.insert_or_assign(std::string(key), std::move(value));
        ok = true;
    } else {
        Log::Error("Cannot store preference {}: {}", key, sqlite3_errmsg(store->db));
    }
    sqlite3_busy_timeout(store->db, kReadBusyMs);
    return ok;
}

// Closing may wait a little for the lock: the held values are the player's.
void CloseLocked(PrefsState& state) {
    Store& store = state.store;
    if (store.db && !store.readOnly && !state.held.empty()) {
        sqlite3_busy_timeout(store.db, kCloseBusyMs);
        if (!WriteHeld(state, store))
            Log::Error("Cannot store {} preference changes: {}", state.held.size(),
                       sqlite3_errmsg(store.db));
    }
    store.Close();
    ResetSession(state);
}

}  // namespace

bool PlayerPrefs::Open(const std::filesystem::path& path) {
    std::lock_guard lock(State().mutex);
    CloseLocked(State());
    OpenLocked(path);
    return !State().store.path.empty();
}

bool PlayerPrefs::OpenReadOnly(const std::filesystem::path& path) {
    std::lock_guard lock(State().mutex);
    CloseLocked(State());
    OpenReadOnlyLocked(path);
    return !State().store.path.empty();
}

void PlayerPrefs::Close() {
    std::lock_guard lock(State().mutex);
    CloseLocked(State());
}

std::filesystem::path PlayerPrefs::OpenPath() {
    std::lock_guard lock(State().mutex);
    return State().store.path;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    int value = defaultValue;
    Lookup(key, Kind::Int, [&](const Found& f) {
        if (f.type != SQLITE_INTEGER || f.integer < INT_MIN || f.integer > INT_MAX) return false;
        value = static_cast<int>(f.integer);
        return true;
    });
    return value;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    float value = defaultValue;
    Lookup(key, Kind::Float, [&](const Found& f) {
        if (f.type != SQLITE_FLOAT && f.type != SQLITE_INTEGER) return false;
        value =
            static_cast<float>(f.type == SQLITE_FLOAT ? f.real : static_cast<double>(f.integer));
        return true;
    });
    return value;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::string value(defaultValue);
    Lookup(key, Kind::String, [&](const Found& f) {
        if (f.type != SQLITE_TEXT) return false;
        value = f.text;
        return true;
    });
    return value;
}

bool PlayerPrefs::HasKey(std::string_view key) {
    std::lock_guard lock(State().mutex);
    Found found;
    return Fetch(State(), key, found);
}

bool PlayerPrefs::SetInt(std::string_view key, int value) {
    return Put(key, {Kind::Int, sqlite3_int64{value}});
}

bool PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        Log::Error("Cannot store preference {}: the value is not a number", key);
        return false;
    }
    // A float widens to a double exactly, so the stored REAL reads back bit for bit.
    return Put(key, {Kind::Float, static_cast<double>(value)});
}

bool PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    return Put(key, {Kind::String, std::string(value)});
}

}  // namespace siphon
