#pragma once
// The folder where the game keeps what outlives a run: preferences, level
// files, quest files, logs.
#include <filesystem>
#include <optional>
#include <string_view>

namespace siphon {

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
};

}  // namespace siphon
