#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "storage/WholeFile.h"

namespace glimmertail {
namespace {

// Enough for a whole table of the longest names.
constexpr std::size_t EditingRoom = 64 * 1024;

}  // namespace

ReadOutcome ReadWholeFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    // Not blocking on open keeps a pipe at the path from hanging the game; anything but a
    // regular file (a pipe, a device that never ends, a directory) counts as unreadable.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return errno == ENOENT ? ReadOutcome::Missing : ReadOutcome::Unreadable;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return ReadOutcome::Unreadable;
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        errno = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
        return ReadOutcome::Unreadable;
    }
    ReadOutcome outcome = ReadOutcome::Read;
    // Read straight into room for the whole file and a byte more, so that the end shows without
    // copying what was read; a file that grows meanwhile is read to its new end all the same.
    // The room left over takes a save's changes without a second copy of a huge file.
    bytes.reserve(static_cast<std::size_t>(status.st_size) + EditingRoom);
    bytes.resize(static_cast<std::size_t>(status.st_size) + 1);
    std::size_t done = 0;
    for (;;) {
        if (done == bytes.size()) {
            bytes.resize(bytes.size() * 2);
        }
        const ssize_t count = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (count > 0) {
            done += static_cast<std::size_t>(count);
        } else if (count == 0) {
            break;
        } else if (errno != EINTR) {
            outcome = ReadOutcome::Unreadable;
            break;
        }
    }
    const int error = errno;
    bytes.resize(done);
    ::close(fd);
    if (outcome != ReadOutcome::Read) {
        bytes.clear();
        errno = error;
    }
    return outcome;
}

}  // namespace glimmertail
