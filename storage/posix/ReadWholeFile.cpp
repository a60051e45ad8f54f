#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

#include "storage/WholeFile.h"

namespace glimmertail {
namespace {

// Enough for a whole table of the longest names.
constexpr std::size_t EditingRoom = 64 * 1024;

}  // namespace

ReadOutcome ReadWholeFile(const std::string& path, std::string& bytes, std::uint64_t largest) {
    bytes.clear();
    // Not blocking on open keeps a pipe at the path from hanging the game; anything but a
    // regular file (a pipe, a device that never ends) is not read.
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
        if (S_ISDIR(status.st_mode)) {
            errno = EISDIR;
            return ReadOutcome::Unreadable;
        }
        return ReadOutcome::NotRegularFile;
    }
    // A sparse file claims any size it likes: it is judged by that before any room is taken.
    if (static_cast<std::uint64_t>(status.st_size) > largest) {
        ::close(fd);
        return ReadOutcome::TooLarge;
    }
    ReadOutcome outcome = ReadOutcome::Read;
    int error = 0;
    std::size_t done = 0;
    try {
        // Read straight into room for the whole file and a byte more, so that the end shows
        // without copying what was read; a file that grows meanwhile is read to its new end, up
        // to the largest. The room left over takes a save's changes without a second copy of a
        // huge file.
        bytes.reserve(static_cast<std::size_t>(status.st_size) + EditingRoom);
        bytes.resize(static_cast<std::size_t>(status.st_size) + 1);
        for (;;) {
            if (done == bytes.size()) {
                if (done > largest) {
                    outcome = ReadOutcome::TooLarge;
                    break;
                }
                bytes.resize(bytes.size() * 2);
            }
            const ssize_t count = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (count > 0) {
                done += static_cast<std::size_t>(count);
            } else if (count == 0) {
                break;
            } else if (errno != EINTR) {
                error = errno;
                outcome = ReadOutcome::Unreadable;
                break;
            }
        }
        if (done > largest) {
            outcome = ReadOutcome::TooLarge;
        }
    } catch (const std::bad_alloc&) {
        error = ENOMEM;
        outcome = ReadOutcome::Unreadable;
    }
    ::close(fd);
    if (outcome != ReadOutcome::Read) {
        std::string().swap(bytes);
        errno = error;
        return outcome;
    }
    bytes.resize(done);
    return outcome;
}

}  // namespace glimmertail
