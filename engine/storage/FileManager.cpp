#include "engine/storage/FileManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"

namespace siphon {
namespace {

constexpr const char* kUnsafeName = "the file name must be a plain name inside the data folder";

// Reads all of an open file; false with errno set on failure.
bool ReadAll(int fd, std::string& out) {
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0) out.reserve(static_cast<size_t>(info.st_size));
    char buffer[64 * 1024];
    while (true) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) return true;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        out.append(buffer, static_cast<size_t>(n));
    }
}

}  // namespace

bool FileManager::WriteToFile(const std::string& fileName, const std::string& contents) {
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
    result.clear();
    auto path = DataFolder::File(fileName);
    if (!path) {
        Log::Error("Failed to read from {0} with exception {1}", fileName, kUnsafeName);
        return false;
    }
    int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return false;
        Log::Error("Failed to read from {0} with exception {1}", path->string(),
                   std::strerror(errno));
        return false;
    }
    std::string text;
    bool ok = ReadAll(fd, text);
    int readError = errno;
    ::close(fd);
    if (!ok) {
        Log::Error("Failed to read from {0} with exception {1}", path->string(),
                   std::strerror(readError));
        return false;
    }
    result = std::move(text);
    return true;
}

bool FileManager::KeepAside(const std::string& fileName, const std::string& reason) {
    auto path = DataFolder::File(fileName);
    auto bad = DataFolder::File(fileName + ".bad");
    if (!path || !bad) return false;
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
