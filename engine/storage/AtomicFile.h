#pragma once
// Whole-file replacement that a crash cannot tear: the new contents go to a
// temporary file beside the target, reach the disk, and then take its place.
#include <filesystem>
#include <string>
#include <string_view>

namespace siphon {

/// Replaces `path` with `contents`. A write killed at any moment leaves either
/// the old file or the new one; at most one stray `path + ".tmp"` remains, and
/// the next write reuses it. Writers of the same file in other processes take
/// turns. On failure returns false, fills `error` with what went wrong and
/// leaves the old file untouched.
bool AtomicWriteFile(const std::filesystem::path& path, std::string_view contents,
                     std::string& error);

/// Renames `from` to `to` (replacing `to`) and makes the rename durable.
bool DurableRename(const std::filesystem::path& from, const std::filesystem::path& to,
                   std::string& error);

/// The name AtomicWriteFile writes through before the rename.
std::filesystem::path AtomicTempPath(const std::filesystem::path& path);

/// Removes the temporary files that killed writes left in `folder` (regular
/// files named like AtomicTempPath's), skipping any that a live writer holds.
/// Returns how many were removed.
int RemoveStrayTemps(const std::filesystem::path& folder);

}  // namespace siphon
