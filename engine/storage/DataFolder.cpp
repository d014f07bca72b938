/*
 * Chooses the data folder, creates it when needed and judges whether a game can be saved there.
 * Path settles the location and remembers the outcome in a shared, mutex-guarded state; File and
 * Check both build on it. The read-only flag is kept apart from that state and is set by the
 * caller, not by Check.
 */
#include "engine/storage/DataFolder.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>

#include "engine/core/Log.h"

namespace siphon {
namespace {

struct FolderState {
    std::mutex mutex;
    std::filesystem::path override;
    std::filesystem::path ready;   // the folder last made sure to exist
    std::filesystem::path failed;  // the folder whose creation was last reported as failed
};

// A local static is built on first use, so this also works when called during the start-up of
// other static objects.
FolderState& State() {
    static FolderState state;
    return state;
}

// Atomic, so it can be read from any thread without taking the state's mutex.
std::atomic<bool> readOnlyFolder{false};

// Tries XDG_DATA_HOME, then HOME, then the current directory; an empty variable counts as unset.
std::filesystem::path DefaultFolder() {
    // Only an absolute XDG_DATA_HOME counts; a relative one is to be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "siphon";
    }
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "siphon";
    return std::filesystem::current_path() / "siphon-data";
}

}  // namespace

void DataFolder::SetOverride(const std::filesystem::path& path) {
    std::lock_guard lock(State().mutex);
    State().override = path;
    // Forgetting both outcomes makes the next Path test the folder afresh and report a failure
    // again, even for the same path.
    State().ready.clear();
    State().failed.clear();
}

std::filesystem::path DataFolder::Path() {
    std::lock_guard lock(State().mutex);
    FolderState& state = State();
    std::filesystem::path folder = state.override.empty() ? DefaultFolder() : state.override;
    // A folder already found ready is returned without going to the disk.
    if (folder == state.ready) return folder;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!ec && std::filesystem::is_directory(folder, ec)) {
        state.ready = folder;
        state.failed.clear();
    } else if (folder != state.failed) {
        // Reported once per folder: the game goes on, and every file operation
        // on it logs its own failure.
        Log::Error("Cannot create the data folder {}: {}", folder.string(),
                   ec ? ec.message() : std::string("a file of that name is in the way"));
        state.failed = folder;
    }
    return folder;
}

// Backslashes are refused as well as slashes, and a zero byte would end the name early in C calls.
// Dots inside a name are fine: "a..b" passes, "a/b" does not.
bool DataFolder::IsSafeName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        if (c == '/' || c == '\\' || c == '\0') return false;
    }
    return true;
}

std::optional<std::filesystem::path> DataFolder::File(std::string_view name) {
    if (!IsSafeName(name)) {
        Log::Error("Refused file name \"{}\": it must be a plain name inside the data folder",
                   name);
        return std::nullopt;
    }
    // Path runs only for an accepted name, so a refused one never creates the folder.
    return Path() / std::filesystem::path(name);
}

FolderCheck DataFolder::Check() {
    const std::filesystem::path folder = Path();
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        // Say what stands in the way: create the folder once more for its error.
        std::filesystem::create_directories(folder, ec);
        return {FolderUse::Unusable,
                ec ? ec.message() : std::string("a file of that name is in the way")};
    }
    // Opening files inside a folder takes search permission (X_OK) on it, not just read
    // permission.
    if (::access(folder.c_str(), R_OK | X_OK) != 0)
        return {FolderUse::Unusable, std::string("it cannot be read: ") + std::strerror(errno)};
    if (::access(folder.c_str(), W_OK) == 0) return {FolderUse::Writable, {}};
    // Taken now, because the file test below may overwrite errno.
    const std::string why = std::strerror(errno);
    if (std::filesystem::is_regular_file(folder / "prefs.db", ec))
        return {FolderUse::ReadOnly, "it cannot be written: " + why};
    return {FolderUse::Unusable, "it cannot be written (" + why + ") and holds no saved game"};
}

void DataFolder::SetReadOnly(bool readOnly) {
    readOnlyFolder = readOnly;
}

bool DataFolder::ReadOnly() {
    return readOnlyFolder;
}

}  // namespace siphon
