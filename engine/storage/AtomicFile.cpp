#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace siphon {
namespace {

std::string Describe(const char* what, const std::filesystem::path& path, int err) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(err);
}

bool WriteAll(int fd, std::string_view data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// The rename is only durable once the folder's entry list reaches the disk.
void SyncFolder(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        Log::Warn("Cannot open folder {} to sync it: {}", folder.string(), std::strerror(errno));
        return;
    }
    // Some file systems cannot sync a folder (EINVAL); the rename itself is done either way.
    if (::fsync(fd) != 0 && errno != EINVAL) {
        Log::Warn("Cannot sync folder {}: {}", folder.string(), std::strerror(errno));
    }
    ::close(fd);
}

// Opens the temporary file and locks it against other writers of the same
// target (a second game instance on the same folder). A writer that waited may
// find the name already renamed into place; it then opens the new temporary.
int OpenLockedTemp(const std::filesystem::path& temp, std::string& error) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            error = Describe("cannot create", temp, errno);
            return -1;
        }
        int locked;
        do {
            locked = ::flock(fd, LOCK_EX);
        } while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            error = Describe("cannot lock", temp, errno);
            ::close(fd);
            return -1;
        }
        struct stat held;
        struct stat named;
        if (::fstat(fd, &held) == 0 && ::stat(temp.c_str(), &named) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
            return fd;
        }
        ::close(fd);
    }
    error = "cannot get hold of " + temp.string() + ": other writers keep replacing it";
    return -1;
}

}  // namespace

std::filesystem::path AtomicTempPath(const std::filesystem::path& path) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    return temp;
}

bool AtomicWriteFile(const std::filesystem::path& path, std::string_view contents,
                     std::string& error) {
    // A fixed temporary name keeps a killed write from leaving more than one stray file.
    const std::filesystem::path temp = AtomicTempPath(path);
    int fd = OpenLockedTemp(temp, error);
    if (fd < 0) return false;
    // The lock is held until close, which comes after the rename.
    auto fail = [&](const char* what, const std::filesystem::path& subject) {
        error = Describe(what, subject, errno);
        ::unlink(temp.c_str());
        ::close(fd);
        return false;
    };
    if (::ftruncate(fd, 0) != 0) return fail("cannot truncate", temp);
    if (!WriteAll(fd, contents)) return fail("cannot write", temp);
    if (::fsync(fd) != 0) return fail("cannot flush", temp);
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot replace", path);
    if (::close(fd) != 0) {
        // The data was already flushed and renamed; a late close error changes nothing on disk.
        Log::Warn("Closing {} after writing it failed: {}", path.string(), std::strerror(errno));
    }
    SyncFolder(path);
    return true;
}

int RemoveStrayTemps(const std::filesystem::path& folder) {
    int removed = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::filesystem::path& temp = it->path();
        if (temp.extension() != ".tmp" || !it->is_regular_file(ec)) continue;
        int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        // A writer holds its temporary locked from creation to rename; one that
        // nobody holds is what a killed write left behind.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            struct stat held;
            struct stat named;
            if (::fstat(fd, &held) == 0 && ::lstat(temp.c_str(), &named) == 0 &&
                held.st_dev == named.st_dev && held.st_ino == named.st_ino &&
                ::unlink(temp.c_str()) == 0) {
                ++removed;
            }
        }
        ::close(fd);
    }
    return removed;
}

bool DurableRename(const std::filesystem::path& from, const std::filesystem::path& to,
                   std::string& error) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        error =
            "cannot rename " + from.string() + " to " + to.string() + ": " + std::strerror(errno);
        return false;
    }
    SyncFolder(to);
    return true;
}

}  // namespace siphon
