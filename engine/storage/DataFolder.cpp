#include "engine/storage/DataFolder.h"

#include <cstdlib>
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

FolderState& State() {
    static FolderState state;
    return state;
}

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
    State().ready.clear();
    State().failed.clear();
}

std::filesystem::path DataFolder::Path() {
    std::lock_guard lock(State().mutex);
    FolderState& state = State();
    std::filesystem::path folder = state.override.empty() ? DefaultFolder() : state.override;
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
    return Path() / std::filesystem::path(name);
}

}  // namespace siphon
