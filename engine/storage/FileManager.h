#pragma once
// Whole-file text reads and writes in the data folder (level and quest files).
#include <string>

namespace siphon {

class FileManager {
  public:
    /// Replaces the file with `contents` atomically. On failure logs
    /// "Failed to write to <path> with exception <error>", keeps the old file
    /// and returns false.
    static bool WriteToFile(const std::string& fileName, const std::string& contents);

    /// Reads the whole file into `result`. A missing file gives an empty result
    /// and false with nothing logged; any other failure also logs
    /// "Failed to read from <path> with exception <error>".
    static bool LoadFromFile(const std::string& fileName, std::string& result);

    /// Moves a file that cannot be used to fileName + ".bad" (replacing an
    /// older one) so the game can go on as if it were missing, and logs why.
    static bool KeepAside(const std::string& fileName, const std::string& reason);
};

}  // namespace siphon
