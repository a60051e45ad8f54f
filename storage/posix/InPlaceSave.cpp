#include "storage/posix/InPlaceSave.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <system_error>

#include "storage/RecoveryRecord.h"
#include "storage/SaveFile.h"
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
// or not there at all. Its writer holds it locked for as long as the returned file lives.
std::optional<TemporaryFile> PlaceRecord(const fs::path& path, const RecoveryRecord& record) {
    RemoveAbandonedTemporaryFiles(path);
    std::optional<TemporaryFile> file = TemporaryFile::CreateBeside(path);
    if (!file) {
        return std::nullopt;
    }
    const bool written = WriteAll(file->Descriptor(), EncodeRecoveryRecord(record)) &&
                         ::fsync(file->Descriptor()) == 0;
    if (!file->Close() || !written || !file->Replace(path)) {
        return std::nullopt;
    }
    SyncFolder(path.parent_path());
    return file;
}

}  // namespace

bool WriteInPlaceKeepingOld(const fs::path& target, std::string_view bytes) {
    struct stat status {};
    Descriptor file(OpenRegularForRewrite(target, status));
    std::string old;
    if (!file.Open() || !ReadWhole(file.Get(), old)) {
        return false;
    }
    const fs::path folder = SaveRecoveryFolder();
    const std::string key = RecordKey(target);
    const fs::path recordPath = folder / RecoveryRecordName(key);
    // A record still there is an earlier save's that could not be put right: it holds the only
    // whole table, and must not give way to one made from what is there now.
    struct stat existing {};
    if (!MakeFolders(folder) || ::lstat(recordPath.c_str(), &existing) == 0) {
        return false;
    }
    RecoveryRecord record{key,
                          static_cast<std::uint64_t>(status.st_dev),
                          static_cast<std::uint64_t>(status.st_ino),
                          bytes.size(),
                          Fingerprint(bytes),
                          std::move(old)};
    const std::optional<TemporaryFile> kept = PlaceRecord(recordPath, record);
    if (!kept) {
        return false;
    }
    const bool written = Rewrite(file.Get(), bytes);
    if (written || Rewrite(file.Get(), record.oldBytes)) {
        RemoveRecord(recordPath);
    }
    return file.Close() && written;
}

bool FinishInPlaceSave(const fs::path& target) {
    const std::string key = RecordKey(target);
    const fs::path recordPath = fs::path(SaveRecoveryFolder()) / RecoveryRecordName(key);
    // A record whose writer was killed before it was whole never took its place: the file was
    // not touched yet.
    RemoveAbandonedTemporaryFiles(recordPath);
    Descriptor recordFile(
        ::open(recordPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!recordFile.Open()) {
        return errno == ENOENT;
    }
    // Its writer holds the lock until the save has finished, one way or the other.
    if (::flock(recordFile.Get(), LOCK_EX | LOCK_NB) != 0) {
        return false;
    }
    std::string bytes;
    if (!NamesOpenFile(recordPath, recordFile.Get()) || !ReadWhole(recordFile.Get(), bytes)) {
        return true;  // finished and cleared meanwhile
    }
    const std::optional<RecoveryRecord> record = DecodeRecoveryRecord(bytes);
    if (!record || record->target != key) {
        return true;  // not this file's
    }
    struct stat status {};
    Descriptor file(OpenRegularForRewrite(target, status));
    if (!file.Open() && errno != ENOENT) {
        return false;  // frozen or out of reach for now: the record waits
    }
    // The file it was made for is gone, or another has taken its place: that is the player's.
    if (!file.Open() || static_cast<std::uint64_t>(status.st_dev) != record->device ||
        static_cast<std::uint64_t>(status.st_ino) != record->fileId) {
        RemoveRecord(recordPath);
        return true;
    }
    std::string now;
    if (!ReadWhole(file.Get(), now)) {
        return false;
    }
    const bool finished =
        now.size() == record->newSize && Fingerprint(now) == record->newFingerprint;
    if (!finished && !(Rewrite(file.Get(), record->oldBytes) && file.Close())) {
        return false;
    }
    RemoveRecord(recordPath);
    return true;
}

}  // namespace glimmertail
