#include "storage/SaveFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "storage/IniWriteError.h"
#include "storage/SystemErrorText.h"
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

// Gives up the save, with the system's reason for the error given.
[[noreturn]] void Fail(const std::string& path, int error) {
    throw IniWriteError(path, SystemErrorText(static_cast<unsigned long>(error)));
}

// The regular file at target; nothing when there is none. Throws when something is there that
// must not be replaced: anything but a regular file, or a file the player made read-only (no
// write bit at all, judged by the mode alone so that it holds for root too).
std::optional<Existing> ExistingFile(const fs::path& target, const std::string& path) {
    struct stat status {};
    if (::lstat(target.c_str(), &status) != 0) {
        return std::nullopt;
    }
    if (S_ISDIR(status.st_mode)) {
        Fail(path, EISDIR);
    }
    if (!S_ISREG(status.st_mode)) {
        throw IniWriteError(path, "It is not a regular file.");
    }
    if ((status.st_mode & AnyWriteBit) == 0) {
        Fail(path, EACCES);
    }
    return Existing{static_cast<mode_t>(status.st_mode & 07777), status.st_nlink > 1};
}

// Fills the temporary file and closes it for writing. Every step is checked: a full disk may show
// only at the sync or the close, after every write seemed to succeed. On failure errno says why.
bool FillAndClose(TemporaryFile& file, const std::optional<Existing>& existing,
                  std::string_view bytes) {
    const int fd = file.Descriptor();
    const bool good =
        (!existing || ::fchmod(fd, existing->mode) == 0) && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const int error = errno;
    const bool closed = file.Close();
    if (!good) {
        errno = error;
    }
    return closed && good;
}

// Whether making a file failed because the folder refuses this user new files, as a folder
// someone else manages does. A full disk or a read-only mount is no reason to write in place.
bool FolderRefusedNewFiles(int error) {
    return error == EACCES || error == EPERM;
}

// Rewrites the file where it is, after anything an earlier such save left unfinished is put
// right: its record holds the only whole table. Throws when the file could not be written; true
// when it was, false when no copy of its old contents could be kept to write it safely, with
// the reason in noCopyReason.
bool SaveInPlace(const fs::path& placed, std::string_view bytes, const std::string& path,
                 std::string& noCopyReason) {
    if (!FinishInPlaceSave(placed)) {
        Fail(path, errno);
    }
    InPlaceOutcome outcome = WriteInPlaceKeepingOld(placed, bytes);
    switch (outcome.kind) {
        case InPlaceOutcome::Kind::Written:
            return true;
        case InPlaceOutcome::Kind::NoRecoveryCopy:
            noCopyReason = std::move(outcome.reason);
            return false;
        case InPlaceOutcome::Kind::Failed:
            break;
    }
    throw IniWriteError(path, outcome.reason);
}

}  // namespace

std::optional<std::string> SaveFile(const std::string& path, std::string_view bytes) {
    const std::optional<fs::path> placed = Placed(path);
    if (!placed) {
        Fail(path, ELOOP);
    }
    const std::optional<Existing> existing = ExistingFile(*placed, path);
    // Why a file with more than one link could not be written in place, which then splits it.
    std::string noCopyReason;
    if (existing && existing->sharedByLinks && SaveInPlace(*placed, bytes, path, noCopyReason)) {
        return std::nullopt;
    }
    const fs::path folder = placed->parent_path();
    if (!MakeFolders(folder)) {
        Fail(path, errno);
    }
    // A save killed part way leaves its temporary file behind; the next save clears it away.
    RemoveAbandonedTemporaryFiles(*placed);
    std::optional<TemporaryFile> file = TemporaryFile::CreateBeside(*placed);
    if (!file) {
        const int error = errno;
        if (!existing || !FolderRefusedNewFiles(error)) {
            Fail(path, error);
        }
        if (!noCopyReason.empty() || !SaveInPlace(*placed, bytes, path, noCopyReason)) {
            // Neither a copy nor a replacement can be made: the reason is the copy's.
            throw IniWriteError(path, noCopyReason);
        }
        return std::nullopt;
    }
    // The temporary file is removed on the way out unless it has taken the target's place.
    if (!FillAndClose(*file, existing, bytes) || !file->Replace(*placed)) {
        Fail(path, errno);
    }
    SyncFolder(folder);
    if (noCopyReason.empty()) {
        return std::nullopt;
    }
    // A result is never lost for want of a recovery copy, but the player must know that the
    // file's other names now hold the old table.
    return "The scores were saved to " + path +
           " as a file of its own: its other hard links keep the old table.\n" + noCopyReason;
}

bool FinishInterruptedSave(const std::string& path) {
    const std::optional<fs::path> placed = Placed(path);
    if (!placed) {
        return true;
    }
    // A save that finds nothing to write never gets to clear what killed ones left, however big.
    RemoveAbandonedTemporaryFiles(*placed);
    return FinishInPlaceSave(*placed);
}

}  // namespace glimmertail
