#include "storage/SaveFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>

#include "storage/IniWriteError.h"
#include "storage/posix/Descriptors.h"
#include "storage/posix/Folders.h"
#include "storage/posix/InPlaceSave.h"
#include "storage/posix/LinkTarget.h"
#include "storage/posix/TemporaryFile.h"

namespace glimmertail {
namespace {

namespace fs = std::filesystem;

constexpr mode_t AnyWriteBit = 0222;

// The regular file at the end of path's links, with its folder spelled out ("." when path names
// none); nothing for a loop of links.
std::optional<fs::path> Placed(const std::string& path) {
    const std::optional<fs::path> target = FinalLinkTarget(path);
    if (!target) {
        return std::nullopt;
    }
    const fs::path folder = target->has_parent_path() ? target->parent_path() : fs::path(".");
    return folder / target->filename();
}

// What a save must keep of the file there now.
struct Existing {
    mode_t mode = 0;
    bool sharedByLinks = false;  // more than one hard link: a replacement would split them
};

// The regular file at target; nothing when there is none. Throws when something is there that
// must not be replaced: anything but a regular file, or a file the player made read-only (no
// write bit at all, judged by the mode alone so that it holds for root too).
std::optional<Existing> ExistingFile(const fs::path& target, const std::string& path) {
    struct stat status {};
    if (::lstat(target.c_str(), &status) != 0) {
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode) || (status.st_mode & AnyWriteBit) == 0) {
        throw IniWriteError(path);
    }
    return Existing{static_cast<mode_t>(status.st_mode & 07777), status.st_nlink > 1};
}

// Fills the temporary file and closes it for writing. Every step is checked: a full disk may show
// only at the sync or the close, after every write seemed to succeed.
bool FillAndClose(TemporaryFile& file, const std::optional<Existing>& existing,
                  std::string_view bytes) {
    const int fd = file.Descriptor();
    const bool good =
        (!existing || ::fchmod(fd, existing->mode) == 0) && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    return file.Close() && good;
}

// Whether making a file failed because the folder refuses this user new files, as a folder
// someone else manages does. A full disk or a read-only mount is no reason to write in place.
bool FolderRefusedNewFiles(int error) {
    return error == EACCES || error == EPERM;
}

// Rewrites the file where it is, after anything an earlier such save left unfinished is put
// right: its record holds the only whole table.
void SaveInPlace(const fs::path& placed, std::string_view bytes, const std::string& path) {
    if (!FinishInPlaceSave(placed) || !WriteInPlaceKeepingOld(placed, bytes)) {
        throw IniWriteError(path);
    }
}

}  // namespace

void SaveFile(const std::string& path, std::string_view bytes) {
    const std::optional<fs::path> placed = Placed(path);
    if (!placed) {
        throw IniWriteError(path);
    }
    const std::optional<Existing> existing = ExistingFile(*placed, path);
    if (existing && existing->sharedByLinks) {
        SaveInPlace(*placed, bytes, path);
        return;
    }
    const fs::path folder = placed->parent_path();
    if (!MakeFolders(folder)) {
        throw IniWriteError(path);
    }
    // A save killed part way leaves its temporary file behind; the next save clears it away.
    RemoveAbandonedTemporaryFiles(*placed);
    std::optional<TemporaryFile> file = TemporaryFile::CreateBeside(*placed);
    if (!file) {
        if (!existing || !FolderRefusedNewFiles(errno)) {
            throw IniWriteError(path);
        }
        SaveInPlace(*placed, bytes, path);
        return;
    }
    // The temporary file is removed on the way out unless it has taken the target's place.
    if (!FillAndClose(*file, existing, bytes) || !file->Replace(*placed)) {
        throw IniWriteError(path);
    }
    SyncFolder(folder);
}

bool FinishInterruptedSave(const std::string& path) {
    const std::optional<fs::path> placed = Placed(path);
    return !placed || FinishInPlaceSave(*placed);
}

}  // namespace glimmertail
