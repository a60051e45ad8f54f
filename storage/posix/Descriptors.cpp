/*
 * Whole-file I/O on an open descriptor. WriteAll loops until every byte is taken. ReadWhole reads
 * by offset, so the descriptor's own offset stays put. Rewrite truncates, rewinds, writes and
 * syncs, stopping at the first step that fails.
 */
#include "storage/posix/Descriptors.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace glimmertail {

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool ReadWhole(int fd, std::string& bytes) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        return false;
    }
    // One byte past the stated size lets a read of 0 show the end without another round; a file
    // that grew meanwhile doubles the buffer instead.
    bytes.resize(static_cast<std::size_t>(status.st_size) + 1);
    std::size_t done = 0;
    for (;;) {
        if (done == bytes.size()) {
            bytes.resize(bytes.size() * 2);
        }
        const ssize_t count =
            ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (count > 0) {
            done += static_cast<std::size_t>(count);
        } else if (count == 0) {
            break;
        } else if (errno != EINTR) {
            return false;
        }
    }
    bytes.resize(done);
    return true;
}

bool Rewrite(int fd, std::string_view bytes) {
    // The rewind matters because ftruncate leaves the offset where it was, and writing there would
    // leave a gap of zeros before the bytes.
    return ::ftruncate(fd, 0) == 0 && ::lseek(fd, 0, SEEK_SET) == 0 && WriteAll(fd, bytes) &&
           ::fsync(fd) == 0;
}

}  // namespace glimmertail
