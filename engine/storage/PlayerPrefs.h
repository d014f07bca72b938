#pragma once
// The preference store: ints, floats and texts under string keys, kept in one
// SQLite database. Every set is committed before it returns, so a value
// survives the process being killed right after (unless another process holds
// the store's lock; see SetInt).
#include <filesystem>
#include <string>
#include <string_view>

namespace siphon {

class PlayerPrefs {
  public:
    /// Opens the store at `path` (closing any open one). A file that is not a
    /// usable database (an empty one included) is kept aside as
    /// `path + ".bad"` and a fresh store started; if that fails too the store
    /// lives in memory for this run. Returns true when the store is backed by a file.
    static bool Open(const std::filesystem::path& path);
    /// Opens the store of a folder that cannot be written: reads come from the
    /// file, sets are kept in memory for this run only and return false.
    static bool OpenReadOnly(const std::filesystem::path& path);
    static void Close();
    /// The open database file; empty while closed or running from memory.
    static std::filesystem::path OpenPath();

    /// Reads return `defaultValue` for a missing key, and also for a key stored
    /// as another kind (a GetInt of a float key, logged as a warning once per
    /// key); they never create a key.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);

    /// Stores the value (replacing one of any kind); false, logged, when the
    /// store could not commit it. A store locked by another process is never
    /// waited for: the value is kept in memory (reads see it), true is
    /// returned, and it is written with the next write that gets through or at Close.
    static bool SetInt(std::string_view key, int value);
    static bool SetFloat(std::string_view key, float value);
    static bool SetString(std::string_view key, std::string_view value);
};

}  // namespace siphon
