#include "storage/SaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>

#include "storage/IniWriteError.h"
#include "storage/posix/LinkTarget.h"
#include "storage/posix/TemporaryFile.h"

namespace glimmertail {
namespace {

namespace fs = std::filesystem;

// Folders are made private, as the XDG base-directory rules ask for configuration folders.
constexpr mode_t NewFolderMode = 0700;
constexpr mode_t AnyWriteBit = 0222;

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

// The mode of the regular file at target; nothing when there is none. Throws when something is
// there that must not be replaced: anything but a regular file, or a file the player made
// read-only (no write bit at all, judged by the mode alone so that it holds for root too).
std::optional<mode_t> ModeToKeep(const fs::path& target, const std::string& path) {
    struct stat status {};
    if (::lstat(target.c_str(), &status) != 0) {
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode) || (status.st_mode & AnyWriteBit) == 0) {
        throw IniWriteError(path);
    }
    return status.st_mode & 07777;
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

// Fills the temporary file and closes it for writing. Every step is checked: a full disk may show
// only at the sync or the close, after every write seemed to succeed.
bool FillAndClose(TemporaryFile& file, std::optional<mode_t> keptMode, std::string_view bytes) {
    const int fd = file.Descriptor();
    const bool good =
        (!keptMode || ::fchmod(fd, *keptMode) == 0) && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    return file.Close() && good;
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

// Whether making a file failed because the folder refuses this user new files, as a folder
// someone else manages does. A full disk or a read-only mount is no reason to write in place.
bool FolderRefusedNewFiles(int error) {
    return error == EACCES || error == EPERM;
}

// The fallback for a file whose folder refuses a temporary file: truncated and written where it
// is, every step checked. Not blocking on open, and checking what was opened, keep anything that
// took the file's place in the meantime (a pipe, a device, a link) from being written.
bool WriteInPlace(const fs::path& target, std::string_view bytes) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat status {};
    const bool good = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
                      (status.st_mode & AnyWriteBit) != 0 && ::ftruncate(fd, 0) == 0 &&
                      WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    return good && closed;
}

}  // namespace

void SaveFile(const std::string& path, std::string_view bytes) {
    const std::optional<fs::path> target = FinalLinkTarget(path);
    if (!target) {
        throw IniWriteError(path);
    }
    const std::optional<mode_t> keptMode = ModeToKeep(*target, path);
    const fs::path folder = target->has_parent_path() ? target->parent_path() : fs::path(".");
    if (!MakeFolders(folder)) {
        throw IniWriteError(path);
    }
    const fs::path placed = folder / target->filename();
    // A save killed part way leaves its temporary file behind; the next save clears it away.
    RemoveAbandonedTemporaryFiles(placed);
    std::optional<TemporaryFile> file = TemporaryFile::CreateBeside(placed);
    if (!file) {
        if (keptMode && FolderRefusedNewFiles(errno) && WriteInPlace(placed, bytes)) {
            return;
        }
        throw IniWriteError(path);
    }
    // The temporary file is removed on the way out unless it has taken the target's place.
    if (!FillAndClose(*file, keptMode, bytes) || !file->Replace(placed)) {
        throw IniWriteError(path);
    }
    SyncFolder(folder);
}

}  // namespace glimmertail
