#include "storage/posix/TemporaryFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>
#include <utility>

namespace glimmertail {
namespace {

namespace fs = std::filesystem;

// The umask narrows this further, as it does for any file a program makes.
constexpr mode_t NewFileMode = 0644;
constexpr int CreateAttempts = 100;

// Hidden, and named after the target so that each save finds its own kind.
std::string TemporaryPrefix(const fs::path& target) {
    // Built by appending: g++ 12 at -O3 warns falsely (-Wrestrict) on a chain of '+'.
    std::string prefix = ".";
    prefix += target.filename().string();
    prefix += ".tmp-";
    return prefix;
}

// The process id and a counter make the name unique among the copies of the game on this
// machine; O_EXCL settles any clash with a copy elsewhere that shares the folder.
fs::path CandidateName(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    std::string name = TemporaryPrefix(target);
    name += std::to_string(::getpid());
    name += '-';
    name += std::to_string(counter++);
    return target.parent_path() / name;
}

bool StillLinked(int descriptor) {
    struct stat status {};
    return ::fstat(descriptor, &status) == 0 && status.st_nlink > 0;
}

// Whether the path still names the regular file that is open: it may have taken the target's
// place, or been removed, since it was opened.
bool NamesOpenFile(const fs::path& path, int descriptor) {
    struct stat open {};
    struct stat named {};
    return ::fstat(descriptor, &open) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           S_ISREG(named.st_mode) && open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

}  // namespace

std::optional<TemporaryFile> TemporaryFile::CreateBeside(const fs::path& target) {
    for (int attempt = 0; attempt < CreateAttempts; ++attempt) {
        const fs::path candidate = CandidateName(target);
        const int descriptor =
            ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, NewFileMode);
        if (descriptor < 0) {
            if (errno == EEXIST) {
                continue;
            }
            return std::nullopt;  // errno says why
        }
        // A file system without locks still saves; its leftovers are simply never cleared.
        ::flock(descriptor, LOCK_EX);
        // Another save may have taken the new file for a leftover in the moment before the lock.
        if (!StillLinked(descriptor)) {
            ::close(descriptor);
            continue;
        }
        const int lock = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
        if (lock < 0) {
            const int error = errno;
            ::close(descriptor);
            ::unlink(candidate.c_str());
            errno = error;
            return std::nullopt;
        }
        return TemporaryFile(candidate.string(), descriptor, lock);
    }
    return std::nullopt;
}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : path_(std::move(other.path_)),
      descriptor_(std::exchange(other.descriptor_, -1)),
      lock_(std::exchange(other.lock_, -1)),
      replaced_(std::exchange(other.replaced_, true)) {}

TemporaryFile::~TemporaryFile() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
    // Removed while still locked, so no other save mistakes it for a leftover in between.
    if (!replaced_) {
        ::unlink(path_.c_str());
    }
    if (lock_ >= 0) {
        ::close(lock_);
    }
}

bool TemporaryFile::Close() {
    const int descriptor = std::exchange(descriptor_, -1);
    return ::close(descriptor) == 0;
}

bool TemporaryFile::Replace(const fs::path& target) {
    replaced_ = ::rename(path_.c_str(), target.c_str()) == 0;
    return replaced_;
}

void RemoveAbandonedTemporaryFiles(const fs::path& target) {
    const std::string prefix = TemporaryPrefix(target);
    std::error_code error;
    for (fs::directory_iterator entry(target.parent_path(), error), end; !error && entry != end;
         entry.increment(error)) {
        const fs::path& path = entry->path();
        if (!path.filename().string().starts_with(prefix)) {
            continue;
        }
        const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0) {
            continue;
        }
        // The lock is free only when its writer has gone: a writer holds it until its file has
        // taken the target's place or been removed.
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && NamesOpenFile(path, descriptor)) {
            ::unlink(path.c_str());
        }
        ::close(descriptor);
    }
}

}  // namespace glimmertail
