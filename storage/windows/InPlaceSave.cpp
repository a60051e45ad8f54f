#include "storage/windows/InPlaceSave.h"

#include <windows.h>

#include <optional>
#include <string>
#include <utility>

#include "storage/RecoveryRecord.h"
#include "storage/RollBack.h"
#include "storage/SaveFile.h"
#include "storage/windows/Folders.h"
#include "storage/windows/HandleBytes.h"
#include "storage/windows/SharingRetry.h"
#include "storage/windows/WideText.h"

namespace glimmertail {
namespace {

// Closes a handle when it goes.
class Handle {
  public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() {
        if (Open()) {
            ::CloseHandle(handle_);
        }
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    HANDLE Get() const { return handle_; }
    bool Open() const { return handle_ != INVALID_HANDLE_VALUE; }
    // Closes it now; false when the close reports an error.
    bool Close() { return ::CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE)) != 0; }

  private:
    HANDLE handle_;
};

bool ReadWhole(HANDLE file, std::string& bytes) {
    bytes.clear();
    LARGE_INTEGER start{};
    if (::SetFilePointerEx(file, start, nullptr, FILE_BEGIN) == 0) {
        return false;
    }
    return AppendRestOfFile(file, bytes);
}

// Makes the file hold exactly these bytes, flushed to the disk.
bool Rewrite(HANDLE file, std::string_view bytes) {
    LARGE_INTEGER start{};
    return ::SetFilePointerEx(file, start, nullptr, FILE_BEGIN) != 0 &&
           WriteAllBytes(file, bytes) && ::SetEndOfFile(file) != 0 && ::FlushFileBuffers(file) != 0;
}

bool IsMissing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// The target's full path: the one name a record is kept under and checked against.
std::optional<std::string> RecordKey(const std::wstring& target) {
    const DWORD size = ::GetFullPathNameW(target.c_str(), 0, nullptr, nullptr);
    if (size == 0) {
        return std::nullopt;
    }
    std::wstring full(size, L'\0');
    const DWORD length = ::GetFullPathNameW(target.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size) {
        return std::nullopt;
    }
    full.resize(length);
    return Utf8FromWide(full);
}

std::optional<std::wstring> RecordPath(const std::string& key) {
    const std::string folder = SaveRecoveryFolder();
    if (folder.empty()) {
        return std::nullopt;
    }
    return WideFromUtf8(folder + "\\" + RecoveryRecordName(key));
}

// Opens the file to be rewritten, checked to be a writable file on a disk: anything that took
// its place since (a folder, a device, a link) is never written. Someone holding it unshared is
// waited for a moment.
HANDLE OpenForRewrite(const std::wstring& target, BY_HANDLE_FILE_INFORMATION& information) {
    HANDLE file = INVALID_HANDLE_VALUE;
    const bool opened = RetriedWhileShared([&] {
        file = ::CreateFileW(target.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                             OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        return file != INVALID_HANDLE_VALUE;
    });
    if (!opened) {
        return INVALID_HANDLE_VALUE;
    }
    constexpr DWORD NotAFileToWrite =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_REPARSE_POINT;
    if (::GetFileType(file) != FILE_TYPE_DISK ||
        ::GetFileInformationByHandle(file, &information) == 0 ||
        (information.dwFileAttributes & NotAFileToWrite) != 0) {
        ::CloseHandle(file);
        ::SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    return file;
}

std::uint64_t FileId(const BY_HANDLE_FILE_INFORMATION& information) {
    return (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) |
           information.nFileIndexLow;
}

}  // namespace

bool WriteInPlaceKeepingOld(const std::wstring& target, std::string_view bytes) {
    BY_HANDLE_FILE_INFORMATION information{};
    Handle file(OpenForRewrite(target, information));
    std::string old;
    if (!file.Open() || !ReadWhole(file.Get(), old)) {
        return false;
    }
    const std::optional<std::string> key = RecordKey(target);
    const std::optional<std::wstring> recordPath = key ? RecordPath(*key) : std::nullopt;
    if (!recordPath || !MakeFolders(FolderOf(*recordPath))) {
        return false;
    }
    const RecoveryRecord record{*key,
                                information.dwVolumeSerialNumber,
                                FileId(information),
                                bytes.size(),
                                Fingerprint(bytes),
                                std::move(old)};
    // Made new, so that a record still there, an earlier save's that could not be put right and
    // so the only whole table, never gives way to one made from what is there now. Its writer
    // holds it, unshared but for reading, until the save has finished one way or the other: a
    // record whose writer was killed part way is never whole, and the file was not touched yet.
    Handle kept(::CreateFileW(recordPath->c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                              CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!kept.Open()) {
        return false;
    }
    if (!WriteAllBytes(kept.Get(), EncodeRecoveryRecord(record)) ||
        ::FlushFileBuffers(kept.Get()) == 0) {
        kept.Close();
        ::DeleteFileW(recordPath->c_str());
        return false;
    }
    const bool written = Rewrite(file.Get(), bytes);
    const bool whole = written || Rewrite(file.Get(), record.oldBytes);
    const bool closed = file.Close();
    kept.Close();
    if (whole) {
        ::DeleteFileW(recordPath->c_str());
    }
    return written && closed;
}

bool FinishInPlaceSave(const std::wstring& target) {
    const std::optional<std::string> key = RecordKey(target);
    const std::optional<std::wstring> recordPath = key ? RecordPath(*key) : std::nullopt;
    if (!recordPath) {
        return true;  // no folder to keep records in, so none was ever kept
    }
    // Asking to delete it is refused while its writer still holds it.
    Handle recordFile(::CreateFileW(recordPath->c_str(), GENERIC_READ | DELETE,
                                    FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!recordFile.Open()) {
        // Only a record this user can see waits to be put right (one still being written is
        // seen, and refuses the delete access): a folder out of reach, or something that is no
        // file in the record's place, holds none that this user's saves could use, and must not
        // stop every save, which need nothing from it.
        const DWORD error = ::GetLastError();
        const DWORD attributes = ::GetFileAttributesW(recordPath->c_str());
        const bool recordSeen =
            attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
        ::SetLastError(error);
        return IsMissing(error) || !recordSeen;
    }
    std::string bytes;
    if (!ReadWhole(recordFile.Get(), bytes)) {
        return false;
    }
    recordFile.Close();
    const std::optional<RecoveryRecord> record = DecodeRecoveryRecord(bytes);
    if (!record) {
        // Its writer was killed before it was whole: the file was not touched yet.
        ::DeleteFileW(recordPath->c_str());
        return true;
    }
    if (record->target != *key) {
        return true;  // another file's, under the same name
    }
    BY_HANDLE_FILE_INFORMATION information{};
    Handle file(OpenForRewrite(target, information));
    RecordedFile found;
    if (file.Open()) {
        found = {RecordedFile::Found::Opened, information.dwVolumeSerialNumber,
                 FileId(information)};
    } else if (!IsMissing(::GetLastError())) {
        found.found = RecordedFile::Found::OutOfReach;  // held by another program, say
    }
    return RollBack(
        *record, found,
        {[&](std::string& bytes) { return ReadWhole(file.Get(), bytes); },
         [&](std::string_view bytes) { return Rewrite(file.Get(), bytes) && file.Close(); },
         [&] { ::DeleteFileW(recordPath->c_str()); }});
}

}  // namespace glimmertail
