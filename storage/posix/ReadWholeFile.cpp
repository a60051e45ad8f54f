#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "storage/WholeFile.h"

namespace glimmertail {

ReadOutcome ReadWholeFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    // Not blocking on open keeps a pipe at the path from hanging the game; anything but a
    // regular file (a pipe, a device that never ends, a directory) counts as unreadable.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return errno == ENOENT ? ReadOutcome::Missing : ReadOutcome::Unreadable;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return ReadOutcome::Unreadable;
    }
    ReadOutcome outcome = ReadOutcome::Read;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count > 0) {
            bytes.append(buffer, static_cast<std::size_t>(count));
        } else if (count == 0) {
            break;
        } else if (errno != EINTR) {
            outcome = ReadOutcome::Unreadable;
            break;
        }
    }
    ::close(fd);
    if (outcome != ReadOutcome::Read) {
        bytes.clear();
    }
    return outcome;
}

}  // namespace glimmertail
