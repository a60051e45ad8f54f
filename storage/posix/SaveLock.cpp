#include "storage/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <thread>

#include "storage/SystemErrorText.h"
#include "storage/posix/Folders.h"

namespace glimmertail {
namespace {

// How often a waiting copy looks again: short beside a save, long beside a spin.
constexpr std::chrono::milliseconds RetryPause(10);

// The lock file when it opens as a regular file; -1 otherwise.
int OpenLockFile(const std::string& lockPath) {
    int fd = -1;
    do {
        // Read-only is enough for flock, and lets a copy use a lock file another user made.
        fd = ::open(lockPath.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK,
                    0644);
    } while (fd < 0 && errno == EINTR);
    struct stat status {};
    if (fd >= 0 && (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))) {
        ::close(fd);
        errno = EISDIR;
        return -1;
    }
    return fd;
}

// The lock file, made with its folders when they are missing, so that even two copies saving
// for the first time are kept apart. Where the lock file cannot be had (the folder refuses new
// files, or something that is no file stands in its place), the folder itself is locked
// instead: it is sure to be there, and every copy that cannot have the file comes to it.
int OpenLock(const std::string& lockPath) {
    int fd = OpenLockFile(lockPath);
    const std::filesystem::path parent = std::filesystem::path(lockPath).parent_path();
    const std::filesystem::path folder = parent.empty() ? "." : parent;
    if (fd < 0 && errno == ENOENT && MakeFolders(folder)) {
        fd = OpenLockFile(lockPath);
    }
    if (fd < 0) {
        fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    return fd;
}

}  // namespace

SaveLock::SaveLock(const std::string& lockPath, std::chrono::milliseconds wait) {
    const int fd = OpenLock(lockPath);
    if (fd < 0) {
        failure_ = LastSystemErrorText();
        return;
    }
    file_ = fd;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (true) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            held_ = true;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            failure_ = LastSystemErrorText();
            return;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            busy_ = true;
            return;
        }
        std::this_thread::sleep_for(RetryPause);
    }
}

SaveLock::~SaveLock() {
    if (file_ >= 0) {
        // Closing the last descriptor of the open file releases the lock.
        ::close(static_cast<int>(file_));
    }
}

}  // namespace glimmertail
