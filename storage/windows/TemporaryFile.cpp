#include "storage/windows/TemporaryFile.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "storage/RecoveryRecord.h"
#include "storage/windows/HandleBytes.h"
#include "storage/windows/SharingRetry.h"

namespace glimmertail {
namespace {

constexpr int CreateAttempts = 100;
// A save writes its temporary file in a moment; one untouched for this long was left behind.
constexpr ULONGLONG AbandonedAfter100ns = 60ULL * 10'000'000ULL;

std::wstring FolderOf(const std::wstring& path) {
    const std::size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator + 1);
}

// Named after the target so that each save finds its own kind.
std::wstring TemporaryPrefix(const std::wstring& target) {
    const std::size_t separator = target.find_last_of(L"\\/");
    const std::wstring name =
        separator == std::wstring::npos ? target : target.substr(separator + 1);
    return L"." + name + L".tmp-";
}

// The process id and a counter make the name unique among the copies of the game on this
// machine; CREATE_NEW settles any clash with a copy elsewhere that shares the folder.
std::wstring CandidateName(const std::wstring& target) {
    static std::atomic<unsigned> counter{0};
    return FolderOf(target) + TemporaryPrefix(target) + std::to_wstring(::GetCurrentProcessId()) +
           L"-" + std::to_wstring(counter++);
}

bool IsMissing(const std::wstring& path) {
    return ::GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES &&
           (::GetLastError() == ERROR_FILE_NOT_FOUND || ::GetLastError() == ERROR_PATH_NOT_FOUND);
}

bool MoveIntoPlace(const FileMoves& moves, const std::wstring& from, const std::wstring& target) {
    return moves.move(from, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

// Whether no one holds the file in a way that stops it being replaced: open without sharing, or
// without letting it be deleted. False with the sharing violation in GetLastError otherwise.
bool FreeToReplace(const std::wstring& target) {
    HANDLE file = ::CreateFileW(target.c_str(), DELETE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    ::CloseHandle(file);
    return true;
}

// The attributes a player may have given the file (hidden, say) go to the new one before it
// takes the old one's place.
bool CarryAttributesOver(const std::wstring& from, const std::wstring& to) {
    constexpr DWORD Kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                           FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    const DWORD attributes = ::GetFileAttributesW(from.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return false;
    }
    const DWORD kept = attributes & Kept;
    return ::SetFileAttributesW(to.c_str(), kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL) != 0;
}

ULONGLONG AsNumber(const FILETIME& time) {
    return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// When this process began; 0 when the system does not say.
ULONGLONG ThisRunStarted() {
    FILETIME created{};
    FILETIME exited{};
    FILETIME kernel{};
    FILETIME user{};
    if (::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user) == 0) {
        return 0;
    }
    return AsNumber(created);
}

// The end of a temporary file's name: the size and the fingerprint of the contents it was made
// for, so that a later start can tell a whole one from one its save was killed while writing.
std::wstring ContentsMark(std::string_view contents) {
    std::wstring mark = L"-" + std::to_wstring(contents.size()) + L"-";
    const std::uint64_t fingerprint = Fingerprint(contents);
    for (int shift = 60; shift >= 0; shift -= 4) {
        mark += L"0123456789abcdef"[(fingerprint >> shift) & 0xF];
    }
    return mark;
}

// Whether the file at path holds the whole contents its name was made for.
bool HoldsWholeContents(const std::wstring& path) {
    const std::size_t dash = path.rfind(L'-');
    const std::size_t sizeDash =
        dash == std::wstring::npos || dash == 0 ? std::wstring::npos : path.rfind(L'-', dash - 1);
    if (sizeDash == std::wstring::npos) {
        return false;
    }
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    std::string bytes;
    const bool read = AppendRestOfFile(file, bytes);
    ::CloseHandle(file);
    return read && path.substr(sizeDash) == ContentsMark(bytes);
}

// The newest temporary file beside target that a save of an earlier run left whole; empty for
// none. One of this run's holds results the run still has to save, which would be entered twice.
std::wstring NewestWholeTemporaryFile(const std::wstring& target) {
    const std::wstring folder = FolderOf(target);
    WIN32_FIND_DATAW found{};
    HANDLE search = ::FindFirstFileW((folder + TemporaryPrefix(target) + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return {};
    }
    const ULONGLONG before = ThisRunStarted();
    std::vector<std::pair<ULONGLONG, std::wstring>> earlier;
    do {
        const ULONGLONG written = AsNumber(found.ftLastWriteTime);
        if ((found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) ==
                0 &&
            written < before) {
            earlier.emplace_back(written, folder + found.cFileName);
        }
    } while (::FindNextFileW(search, &found) != 0);
    ::FindClose(search);
    std::sort(earlier.begin(), earlier.end(), std::greater<>());
    for (const auto& [written, path] : earlier) {
        if (HoldsWholeContents(path)) {
            return path;
        }
    }
    return {};
}

}  // namespace

std::optional<TemporaryFile> TemporaryFile::CreateBeside(const std::wstring& target,
                                                         std::string_view contents) {
    for (int attempt = 0; attempt < CreateAttempts; ++attempt) {
        std::wstring candidate = CandidateName(target) + ContentsMark(contents);
        HANDLE file = ::CreateFileW(candidate.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            return TemporaryFile(std::move(candidate), target, file);
        }
        if (::GetLastError() != ERROR_FILE_EXISTS) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : path_(std::move(other.path_)),
      target_(std::move(other.target_)),
      file_(std::exchange(other.file_, INVALID_HANDLE_VALUE)),
      filled_(other.filled_),
      replaced_(std::exchange(other.replaced_, true)) {}

TemporaryFile::~TemporaryFile() {
    if (file_ != INVALID_HANDLE_VALUE) {
        ::CloseHandle(file_);
    }
    if (!replaced_ && !(filled_ && IsMissing(target_))) {
        const DWORD error = ::GetLastError();
        ::DeleteFileW(path_.c_str());
        ::SetLastError(error);
    }
}

bool TemporaryFile::FillAndClose(std::string_view bytes) {
    const bool good = WriteAllBytes(file_, bytes) && ::FlushFileBuffers(file_) != 0;
    const bool closed = ::CloseHandle(std::exchange(file_, INVALID_HANDLE_VALUE)) != 0;
    filled_ = good && closed;
    return filled_;
}

bool TemporaryFile::Replace(const std::wstring& target, const FileMoves& moves) {
    const std::wstring backup = BackupBeside(target);
    replaced_ = RetriedWhileShared([&] {
        if (IsMissing(target)) {
            return MoveIntoPlace(moves, path_, target);
        }
        // Asking first whether anyone holds the file keeps ReplaceFile from failing over it,
        // which under Wine leaves a stray file behind at each try.
        if (!FreeToReplace(target)) {
            return false;
        }
        if (!CarryAttributesOver(target, path_)) {
            return false;
        }
        // A backup still there is older than the file it would stand for.
        ::DeleteFileW(backup.c_str());
        // With a backup name, a new file that cannot be renamed leaves both files where they
        // were; without one, the old file would be gone and the new one the only copy.
        if (moves.replace(target, path_, backup, 0) != 0) {
            return true;
        }
        // The old file went to the backup name before the new one was held up, or it went away
        // by some other hand: then a plain move puts the new one in its place.
        const DWORD error = ::GetLastError();
        if (IsMissing(target)) {
            return MoveIntoPlace(moves, path_, target);
        }
        ::SetLastError(error);
        return false;
    });
    const DWORD error = ::GetLastError();
    if (replaced_) {
        ::DeleteFileW(backup.c_str());
        return true;
    }
    // A failed save leaves the old file as it was. Where the system refuses that too, the old
    // file stays under the backup name and this one stays whole, for the next start.
    if (IsMissing(target) && !IsMissing(backup)) {
        RetriedWhileShared([&] { return moves.move(backup, target, MOVEFILE_WRITE_THROUGH) != 0; });
    }
    ::SetLastError(error);
    return false;
}

std::wstring BackupBeside(const std::wstring& target) {
    const std::size_t separator = target.find_last_of(L"\\/");
    const std::wstring name =
        separator == std::wstring::npos ? target : target.substr(separator + 1);
    return FolderOf(target) + L"." + name + L".backup";
}

bool FinishFailedReplace(const std::wstring& target) {
    const std::wstring backup = BackupBeside(target);
    if (!IsMissing(target)) {
        // A replace that finished and could not remove its backup.
        ::DeleteFileW(backup.c_str());
        return true;
    }
    std::wstring source = backup;
    if (IsMissing(backup)) {
        // Only a whole one: a save killed while writing leaves the start of a table, which
        // would stand for the table from then on.
        source = NewestWholeTemporaryFile(target);
        if (source.empty()) {
            return true;
        }
    }
    // Never over a file that has meanwhile taken the target's place.
    return RetriedWhileShared(
        [&] { return ::MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH) != 0; });
}

void RemoveAbandonedTemporaryFiles(const std::wstring& target) {
    if (IsMissing(target)) {
        return;
    }
    const std::wstring folder = FolderOf(target);
    WIN32_FIND_DATAW found{};
    HANDLE search = ::FindFirstFileW((folder + TemporaryPrefix(target) + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    do {
        const ULONGLONG written = AsNumber(found.ftLastWriteTime);
        const bool oldEnough =
            written <= AsNumber(now) && AsNumber(now) - written >= AbandonedAfter100ns;
        if ((found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) !=
                0 ||
            !oldEnough) {
            continue;
        }
        // Opened unshared, it is removed on closing; a writer still at work keeps it from opening.
        HANDLE file =
            ::CreateFileW((folder + found.cFileName).c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                          FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            ::CloseHandle(file);
        }
    } while (::FindNextFileW(search, &found) != 0);
    ::FindClose(search);
}

}  // namespace glimmertail
