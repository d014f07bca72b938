/*
 * Reads and writes whole files by plain name inside the data folder, reporting failure by a log
 * line and a false return. Writing goes through AtomicWriteFile. Loading accepts only regular
 * files up to kMaxReadBytes; one that is of the wrong kind or too large is moved out of the way by
 * KeepAside, so that it no longer occupies the name.
 */
#include "engine/storage/FileManager.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"

namespace siphon {
namespace {

constexpr const char* kUnsafeName = "the file name must be a plain name inside the data folder";

// No case for symbolic links: the mode comes from fstat on an opened file, and open has already
// followed them.
const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// TooLarge is separate from Failed because only the former makes LoadFromFile move the file aside;
// a read error leaves it in place.
enum class ReadResult { Whole, Failed, TooLarge };

// Reads at most `limit` bytes of an open file, with `error` set unless whole.
ReadResult ReadAll(int fd, std::size_t limit, std::string& out, std::string& error) {
    char buffer[64 * 1024];
    while (true) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) return ReadResult::Whole;
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            return ReadResult::Failed;
        }
        // Tested before appending, so the text never passes the limit: with a limit of 100 and 90
        // held, a read of 20 stops here with 90 still in place. Exactly 100 is accepted.
        if (out.size() + static_cast<std::size_t>(n) > limit) {
            error = fmt::format("it holds more than {} bytes", limit);
            return ReadResult::TooLarge;
        }
        out.append(buffer, static_cast<size_t>(n));
    }
}

}  // namespace

bool FileManager::WriteToFile(const std::string& fileName, const std::string& contents) {
    // Fails without logging; DataFolder::ReadOnly explains the silence.
    if (DataFolder::ReadOnly()) return false;
    auto path = DataFolder::File(fileName);
    if (!path) {
        Log::Error("Failed to write to {0} with exception {1}", fileName, kUnsafeName);
        return false;
    }
    std::string error;
    if (!AtomicWriteFile(*path, contents, error)) {
        Log::Error("Failed to write to {0} with exception {1}", path->string(), error);
        return false;
    }
    return true;
}

bool FileManager::LoadFromFile(const std::string& fileName, std::string& result) {
    // Cleared first and filled only at the end, so every false return leaves it empty rather than
    // partly read.
    result.clear();
    auto path = DataFolder::File(fileName);
    if (!path) {
        Log::Error("Failed to read from {0} with exception {1}", fileName, kUnsafeName);
        return false;
    }
    // Not blocking: a FIFO in the file's place would otherwise wait for a writer forever.
    int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // A file that does not exist yet is an ordinary case, so it is not logged.
        if (errno == ENOENT) return false;
        Log::Error("Failed to read from {0} with exception {1}", path->string(),
                   std::strerror(errno));
        return false;
    }
    struct stat info {};
    // An empty error means success from here on, so each failing branch must set it. An empty file
    // is therefore a successful load with an empty result.
    std::string text, error;
    bool unusable = false;  // readable, but not something a save can be read from
    if (::fstat(fd, &info) != 0) {
        error = std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        error = fmt::format("it is {}", KindOf(info.st_mode));
        unusable = true;
    } else if (static_cast<std::uint64_t>(info.st_size) > kMaxReadBytes) {
        error = fmt::format("it holds {} bytes, more than {}", info.st_size, kMaxReadBytes);
        unusable = true;
    } else {
        // Reserved only after the size passed the check above, so a huge file cannot cause a huge
        // allocation.
        text.reserve(static_cast<size_t>(info.st_size));
        // The file may grow while it is read; the cap holds all the same.
        unusable = ReadAll(fd, kMaxReadBytes, text, error) == ReadResult::TooLarge;
    }
    ::close(fd);
    if (!error.empty()) {
        Log::Error("Failed to read from {0} with exception {1}", path->string(), error);
        if (unusable) KeepAside(fileName, error);
        return false;
    }
    result = std::move(text);
    return true;
}

// Renames "a.txt" to "a.txt.bad", replacing any earlier file of that name, so just the latest is
// kept. In read-only mode nothing is moved and the result is false.
bool FileManager::KeepAside(const std::string& fileName, const std::string& reason) {
    auto path = DataFolder::File(fileName);
    auto bad = DataFolder::File(fileName + ".bad");
    if (!path || !bad || DataFolder::ReadOnly()) return false;
    std::string error;
    if (!DurableRename(*path, *bad, error)) {
        Log::Error("Cannot keep aside unusable file {} ({}): {}", path->string(), reason, error);
        return false;
    }
    Log::Error("Kept aside unusable file {} as {}: {}", path->string(), bad->filename().string(),
               reason);
    return true;
}

}  // namespace siphon
