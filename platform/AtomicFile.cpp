#include "AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>

#include "platform/IniWriteError.h"

namespace glimmertail {
namespace {

namespace fs = std::filesystem;

// Folders are made private, as the XDG base-directory rules ask for configuration folders.
constexpr mode_t NewFolderMode = 0700;
// The umask narrows this further, as it does for any file a program makes.
constexpr mode_t NewFileMode = 0644;

bool IsFolder(const fs::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool MakeFolders(const fs::path& folder) {
    fs::path partial;
    for (const fs::path& part : folder) {
        partial /= part;
        // An existing folder may refuse mkdir with something other than EEXIST (a read-only
        // mount, say), so only a path that is not a folder afterwards counts as a failure.
        if (::mkdir(partial.c_str(), NewFolderMode) != 0 && errno != EEXIST && !IsFolder(partial)) {
            return false;
        }
    }
    return true;
}

// Opens a new file next to the target under a name no one else is using.
int CreateTemporaryFile(const fs::path& target, std::string& temporaryPath) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Built by appending: g++ 12 at -O3 warns falsely (-Wrestrict) on a chain of '+'.
        std::string name = ".";
        name += target.filename().string();
        name += ".tmp-";
        name += std::to_string(::getpid());
        name += '-';
        name += std::to_string(counter++);
        const fs::path candidate = target.parent_path() / name;
        const int fd =
            ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, NewFileMode);
        if (fd >= 0 || errno != EEXIST) {
            temporaryPath = candidate.string();
            return fd;
        }
    }
    return -1;
}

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

// Fills the open temporary file and closes it. Every step is checked: a full disk may show only
// at the sync or the close, after every write seemed to succeed.
bool FillAndClose(int fd, const fs::path& target, std::string_view bytes) {
    struct stat existing {};
    bool good = true;
    if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        good = ::fchmod(fd, existing.st_mode & 07777) == 0;
    }
    good = good && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    return ::close(fd) == 0 && good;
}

// Makes the rename itself survive a power cut. The new file is already in place whatever this
// says, so a failure here is not a failure to write.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    if (!MakeFolders(folder)) {
        throw IniWriteError(path);
    }
    std::string temporaryPath;
    const int fd = CreateTemporaryFile(folder / target.filename(), temporaryPath);
    if (fd < 0) {
        throw IniWriteError(path);
    }
    if (!FillAndClose(fd, target, bytes) || ::rename(temporaryPath.c_str(), path.c_str()) != 0) {
        ::unlink(temporaryPath.c_str());
        throw IniWriteError(path);
    }
    SyncFolder(folder);
}

}  // namespace glimmertail
