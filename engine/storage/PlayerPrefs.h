#pragma once
// The preference store: ints, floats and texts under string keys, kept in one
// SQLite database. Every set is committed before it returns, so a value
// survives the process being killed right after.
#include <filesystem>
#include <string>
#include <string_view>

namespace siphon {

class PlayerPrefs {
  public:
    /// Opens the store at `path` (closing any open one). A file that is not a
    /// usable database is kept aside as `path + ".bad"` and a fresh store
    /// started; if that fails too the store lives in memory for this run.
    /// Returns true when the store is backed by a file.
    static bool Open(const std::filesystem::path& path);
    static void Close();
    /// The open database file; empty while closed or running from memory.
    static std::filesystem::path OpenPath();

    /// Reads return `defaultValue` for a missing key, and also for a key stored
    /// as another kind (a GetInt of a float key); they never create a key.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);

    /// Stores the value (replacing one of any kind); false, logged, when the
    /// store could not commit it.
    static bool SetInt(std::string_view key, int value);
    static bool SetFloat(std::string_view key, float value);
    static bool SetString(std::string_view key, std::string_view value);
};

}  // namespace siphon
