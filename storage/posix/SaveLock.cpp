#include "storage/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace glimmertail {
namespace {

// How often a waiting copy looks again: short beside a save, long beside a spin.
constexpr std::chrono::milliseconds RetryPause(10);

}  // namespace

SaveLock::SaveLock(const std::string& lockPath, std::chrono::milliseconds wait) {
    int fd = -1;
    do {
        fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    } while (fd < 0 && errno == EINTR);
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
