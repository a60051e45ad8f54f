#include "AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>

#include "platform/IniWriteError.h"
#include "platform/TemporaryFile.h"

namespace glimmertail {
namespace {

namespace fs = std::filesystem;

// Folders are made private, as the XDG base-directory rules ask for configuration folders.
constexpr mode_t NewFolderMode = 0700;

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
bool FillAndClose(TemporaryFile& file, const fs::path& target, std::string_view bytes) {
    const int fd = file.Descriptor();
    struct stat existing {};
    bool good = true;
    if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        good = ::fchmod(fd, existing.st_mode & 07777) == 0;
    }
    good = good && WriteAll(fd, bytes) && ::fsync(fd) == 0;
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

}  // namespace

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    if (!MakeFolders(folder)) {
        throw IniWriteError(path);
    }
    const fs::path placed = folder / target.filename();
    // A save killed part way leaves its temporary file behind; the next save clears it away.
    RemoveAbandonedTemporaryFiles(placed);
    std::optional<TemporaryFile> file = TemporaryFile::CreateBeside(placed);
    // The temporary file is removed on the way out unless it has taken the target's place.
    if (!file || !FillAndClose(*file, target, bytes) || !file->Replace(target)) {
        throw IniWriteError(path);
    }
    SyncFolder(folder);
}

}  // namespace glimmertail
