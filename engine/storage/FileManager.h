#pragma once
// Whole-file text reads and writes in the data folder (level and quest files).
#include <cstddef>
#include <string>

namespace siphon {

class FileManager {
  public:
    /// The largest file a read accepts: far above any real save (a planet with
    /// every tile dug is about 200 KB), far below what would hurt a phone.
    static constexpr std::size_t kMaxReadBytes = 16u * 1024u * 1024u;

    /// Replaces the file with `contents` atomically. On failure logs
    /// "Failed to write to <path> with exception <error>", keeps the old file
    /// and returns false. In a read-only data folder nothing is written and
    /// nothing logged (the start said so once); returns false.
    static bool WriteToFile(const std::string& fileName, const std::string& contents);

    /// Reads the whole file into `result`. A missing file gives an empty result
    /// and false with nothing logged; any other failure also logs
    /// "Failed to read from <path> with exception <error>". Only a regular
    /// file of at most kMaxReadBytes is read: anything else in its place (a
    /// folder, a FIFO, a device, a file too large) is also kept aside, so the
    /// next save can take its place.
    static bool LoadFromFile(const std::string& fileName, std::string& result);

    /// Moves a file that cannot be used to fileName + ".bad" (replacing an
    /// older one) so the game can go on as if it were missing, and logs why.
    static bool KeepAside(const std::string& fileName, const std::string& reason);
};

}  // namespace siphon
