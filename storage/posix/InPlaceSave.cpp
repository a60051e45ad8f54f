#include "storage/posix/InPlaceSave.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "storage/RecoveryRecord.h"
#include "storage/RollBack.h"
#include "storage/SaveFile.h"
#include "storage/SystemErrorText.h"
#include "storage/posix/Descriptors.h"
#include "storage/posix/Folders.h"
#include "storage/posix/TemporaryFile.h"

namespace glimmertail {
namespace {

namespace fs = std::filesystem;

constexpr mode_t AnyWriteBit = 0222;

// Closes a descriptor when it goes.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return fd_; }
    bool Open() const { return fd_ >= 0; }
    // Closes it now; false when the close reports an error.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

// The target's full path: the one name a record is kept under and checked against.
std::string RecordKey(const fs::path& target) {
    std::error_code error;
    const fs::path absolute = fs::absolute(target, error);
    return (error ? target : absolute).lexically_normal().string();
}

// Not blocking on open, and checking what was opened, keep anything that took the file's place
// (a pipe, a device, a link) from being written.
int OpenRegularForRewrite(const fs::path& target, struct stat& status) {
    const int fd = ::open(target.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        (status.st_mode & AnyWriteBit) == 0) {
        ::close(fd);
        errno = EACCES;
        return -1;
    }
    return fd;
}

// Whether the path still names the open file: a record may have been finished and removed, or
// replaced by a newer one, while this copy waited to open it.
bool NamesOpenFile(const fs::path& path, int fd) {
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

void RemoveRecord(const fs::path& record) {
    ::unlink(record.c_str());
    SyncFolder(record.parent_path());
}

// Writes the record beside where it goes and renames it there, so that a record is either whole
// or not there at all. Its writer holds it locked for as long as the returned file lives. On
// failure, error says why.
std::optional<TemporaryFile> PlaceRecord(const fs::path& path, const RecoveryRecord& record,
                                         int& error) {
    RemoveAbandonedTemporaryFiles(path);
    std::optional<TemporaryFile> file = TemporaryFile::CreateBeside(path);
    if (!file) {
        error = errno;
        return std::nullopt;
    }
    const bool written = WriteAll(file->Descriptor(), EncodeRecoveryRecord(record)) &&
                         ::fsync(file->Descriptor()) == 0;
    error = errno;
    const bool closed = file->Close();
    if (closed && written && file->Replace(path)) {
        SyncFolder(path.parent_path());
        return file;
    }
    if (written) {
        error = errno;
    }
    return std::nullopt;
}

// Where a record of target's old contents may be kept, in the order they are tried: the state
// folder, out of the player's sight; else beside the file, which the save must be able to reach
// anyway, for when that folder is missing its parts, full or not the player's to write.
std::vector<fs::path> RecordPlaces(const fs::path& target, const std::string& key) {
    std::string besideName = ".";
    besideName += target.filename().string();
    besideName += ".in-place-save";
    return {fs::path(SaveRecoveryFolder()) / RecoveryRecordName(key),
            target.parent_path() / besideName};
}

// Whether a record an earlier save could not put right is at path: it holds the only whole
// table, and must not give way to one made from what is there now.
bool RecordWaiting(const fs::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// Puts right what a save in place kept in the record at recordPath, as FinishInPlaceSave does.
bool FinishRecord(const fs::path& recordPath, const std::string& key, const fs::path& target) {
    // A record whose writer was killed before it was whole never took its place: the file was
    // not touched yet.
    RemoveAbandonedTemporaryFiles(recordPath);
    Descriptor recordFile(
        ::open(recordPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!recordFile.Open()) {
        // Only a record this user can see waits to be put right: a folder out of reach
        // (someone else's, no search permission, a loop of links, a file in its place) holds
        // none that this user's saves could use, and must not stop every save, which need
        // nothing from it. A record there that cannot be opened still holds the only whole
        // table.
        const int openError = errno;
        struct stat status {};
        const bool recordSeen =
            ::lstat(recordPath.c_str(), &status) == 0 && S_ISREG(status.st_mode);
        errno = openError;
        return !recordSeen;
    }
    // Its writer holds the lock until the save has finished, one way or the other.
    if (::flock(recordFile.Get(), LOCK_EX | LOCK_NB) != 0) {
        return false;
    }
    std::string bytes;
    if (!NamesOpenFile(recordPath, recordFile.Get()) || !ReadWhole(recordFile.Get(), bytes)) {
        return true;  // finished and cleared meanwhile, or no record at all
    }
    const std::optional<RecoveryRecord> record = DecodeRecoveryRecord(bytes);
    if (!record || record->target != key) {
        return true;  // not this file's
    }
    struct stat status {};
    Descriptor file(OpenRegularForRewrite(target, status));
    RecordedFile found;
    if (file.Open()) {
        found = {RecordedFile::Found::Opened, static_cast<std::uint64_t>(status.st_dev),
                 static_cast<std::uint64_t>(status.st_ino)};
    } else if (errno != ENOENT) {
        found.found = RecordedFile::Found::OutOfReach;  // frozen, say
    }
    return RollBack(
        *record, found,
        {[&](std::string& bytes) { return ReadWhole(file.Get(), bytes); },
         [&](std::string_view bytes) { return Rewrite(file.Get(), bytes) && file.Close(); },
         [&] { RemoveRecord(recordPath); }});
}

}  // namespace

InPlaceOutcome WriteInPlaceKeepingOld(const fs::path& target, std::string_view bytes) {
    struct stat status {};
    Descriptor file(OpenRegularForRewrite(target, status));
    std::string old;
    if (!file.Open() || !ReadWhole(file.Get(), old)) {
        return {InPlaceOutcome::Kind::Failed, SystemErrorText(static_cast<unsigned long>(errno))};
    }
    const std::string key = RecordKey(target);
    RecoveryRecord record{key,
                          static_cast<std::uint64_t>(status.st_dev),
                          static_cast<std::uint64_t>(status.st_ino),
                          bytes.size(),
                          Fingerprint(bytes),
                          std::move(old)};
    const std::vector<fs::path> places = RecordPlaces(target, key);
    // Why the first place, the one the player knows of, could not take the record.
    int firstError = 0;
    std::optional<TemporaryFile> kept;
    fs::path recordPath;
    for (const fs::path& place : places) {
        if (RecordWaiting(place)) {
            return {InPlaceOutcome::Kind::Failed,
                    "A save cut short earlier left the old table in " + place.string() +
                        ", and it could not be put back yet."};
        }
        int error = 0;
        if (!MakeFolders(place.parent_path())) {
            error = errno;
        } else if (std::optional<TemporaryFile> placed = PlaceRecord(place, record, error)) {
            kept.emplace(std::move(*placed));
        }
        if (kept) {
            recordPath = place;
            break;
        }
        if (firstError == 0) {
            firstError = error != 0 ? error : EIO;
        }
    }
    if (!kept) {
        return {InPlaceOutcome::Kind::NoRecoveryCopy,
                "No recovery copy could be kept in " + places.front().parent_path().string() +
                    ": " + SystemErrorText(static_cast<unsigned long>(firstError))};
    }
    const bool written = Rewrite(file.Get(), bytes);
    const int writeError = errno;
    if (written || Rewrite(file.Get(), record.oldBytes)) {
        RemoveRecord(recordPath);
    }
    if (!file.Close() && written) {
        return {InPlaceOutcome::Kind::Failed, SystemErrorText(static_cast<unsigned long>(errno))};
    }
    if (!written) {
        return {InPlaceOutcome::Kind::Failed,
                SystemErrorText(static_cast<unsigned long>(writeError))};
    }
    return {InPlaceOutcome::Kind::Written, {}};
}

bool FinishInPlaceSave(const fs::path& target) {
    const std::string key = RecordKey(target);
    for (const fs::path& place : RecordPlaces(target, key)) {
        if (!FinishRecord(place, key, target)) {
            return false;
        }
    }
    return true;
}

}  // namespace glimmertail
