#include "storage/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <thread>

#include "storage/posix/Folders.h"

namespace glimmertail {
namespace {

// How often a waiting copy looks again: short beside a save, long beside a spin.
constexpr std::chrono::milliseconds RetryPause(10);

int OpenLockFile(const std::string& lockPath) {
    int fd = -1;
    do {
        // Read-only is enough for flock, and lets a copy use a lock file another user made.
        fd = ::open(lockPath.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK,
                    0644);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// The lock file, made with its folders when they are missing, so that even two copies saving
// for the first time are kept apart. Where the folder refuses new files, the folder itself is
// locked instead: every copy that cannot make the file comes to the same folder.
int OpenLock(const std::string& lockPath) {
    int fd = OpenLockFile(lockPath);
    const std::filesystem::path folder = std::filesystem::path(lockPath).parent_path();
    if (fd < 0 && errno == ENOENT && MakeFolders(folder.empty() ? "." : folder)) {
        fd = OpenLockFile(lockPath);
    }
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    return fd;
}

}  // namespace

SaveLock::SaveLock(const std::string& lockPath, std::chrono::milliseconds wait) {
    const int fd = OpenLock(lockPath);
    if (fd < 0) {
        return;
    }
    file_ = fd;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (true) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            held_ = true;
            return;
        }
        if ((errno != EWOULDBLOCK && errno != EINTR) ||
            std::chrono::steady_clock::now() >= deadline) {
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
