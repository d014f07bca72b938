#pragma once
// The folder where the game keeps what outlives a run: preferences, level
// files, quest files, logs.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace siphon {

/// Whether the game can keep its progress in the folder.
enum class FolderUse {
    Writable,  ///< saves and preferences are written as usual
    ReadOnly,  ///< it holds a saved game but cannot be written: play from it, write nothing
    Unusable,  ///< not a folder, cannot be made, or read-only with nothing to play from
};

struct FolderCheck {
    FolderUse use = FolderUse::Writable;
    std::string reason;  ///< why it is read-only or unusable, for the player
};

class DataFolder {
  public:
    /// Uses `path` instead of the usual folder (the --data-dir flag, tests).
    /// An empty path goes back to the usual folder.
    static void SetOverride(const std::filesystem::path& path);

    /// The folder, created on first need. A folder that cannot be created is
    /// logged; the path is still returned and later file operations fail on it.
    static std::filesystem::path Path();

    /// The folder joined with `name`, or nothing (logged) when `name` could
    /// leave the folder: empty, absolute, ".", "..", or holding a separator.
    static std::optional<std::filesystem::path> File(std::string_view name);

    /// True when `name` is a plain file name that stays inside the folder.
    static bool IsSafeName(std::string_view name);

    /// Makes sure the folder exists and says whether it can be used. A folder
    /// that cannot be written counts as read-only only when it holds the
    /// preference store of an earlier run.
    static FolderCheck Check();

    /// Set when the game plays from a read-only folder: file writes are
    /// skipped without a log line each (the start said so once).
    static void SetReadOnly(bool readOnly);
    static bool ReadOnly();
};

}  // namespace siphon
