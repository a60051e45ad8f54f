#include "storage/SaveLock.h"

#include <windows.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include "storage/RecoveryRecord.h"
#include "storage/SystemErrorText.h"
#include "storage/windows/Folders.h"
#include "storage/windows/WideText.h"

namespace glimmertail {
namespace {

// How often a waiting copy looks again: short beside a save, long beside a spin.
constexpr DWORD RetryPauseMilliseconds = 10;

HANDLE AsHandle(std::intptr_t file) {
    return reinterpret_cast<HANDLE>(file);
}

bool TryLock(HANDLE file) {
    OVERLAPPED start{};
    return ::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                        &start) != 0;
}

// Shared for everything, so that every copy can open it; the lock on its first byte is what keeps
// them apart. A link at its place is not followed.
HANDLE OpenLockFile(const std::wstring& path) {
    return ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_ALWAYS, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

// A lock that needs no file: a mutex named after the lock file's full path, for where that file
// cannot be opened (a folder stands in its place, or it is read-only). Every copy that cannot
// open the file comes to the same name. Nothing when even that fails.
//
// The name is in the global namespace, as the lock on the file would be: one player signed in
// twice (a remote desktop beside the console) saves one score file from two sessions, and the
// session's own namespace would keep those copies apart from each other's lock. Another user's
// mutex of that name cannot be opened (its default security gives only its creator access):
// then the session's namespace still keeps this session's copies apart.
HANDLE OpenNamedLock(const std::wstring& lockPath) {
    const DWORD length = ::GetFullPathNameW(lockPath.c_str(), 0, nullptr, nullptr);
    if (length == 0) {
        return nullptr;
    }
    std::wstring full(length, L'\0');
    const DWORD written = ::GetFullPathNameW(lockPath.c_str(), length, full.data(), nullptr);
    if (written == 0 || written >= length) {
        return nullptr;
    }
    full.resize(written);
    // Paths name the same file whatever their case.
    ::CharUpperBuffW(full.data(), static_cast<DWORD>(full.size()));
    const std::optional<std::string> utf8 = Utf8FromWide(full);
    if (!utf8) {
        return nullptr;
    }
    // A backslash may not appear after the namespace; a hash of the path keeps the name short.
    std::wstring name = L"glimmertail-save-lock-";
    const std::uint64_t hash = Fingerprint(*utf8);
    for (int shift = 60; shift >= 0; shift -= 4) {
        name += L"0123456789abcdef"[(hash >> shift) & 0xF];
    }
    // Waiting on a mutex and releasing it need only SYNCHRONIZE, less than CreateMutexW asks of
    // one that exists.
    for (const wchar_t* space : {L"Global\\", L"Local\\"}) {
        HANDLE mutex = ::CreateMutexExW(nullptr, (space + name).c_str(), 0, SYNCHRONIZE);
        if (mutex != nullptr || ::GetLastError() != ERROR_ACCESS_DENIED) {
            return mutex;
        }
    }
    return nullptr;
}

}  // namespace

SaveLock::SaveLock(const std::string& lockPath, std::chrono::milliseconds wait) {
    const std::optional<std::wstring> widePath = WideFromUtf8(lockPath);
    if (!widePath) {
        failure_ = SystemErrorText(ERROR_INVALID_NAME);
        return;
    }
    HANDLE file = OpenLockFile(*widePath);
    // Its folders are made when missing, so that even two copies saving for the first time are
    // kept apart.
    if (file == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_PATH_NOT_FOUND &&
        MakeFolders(FolderOf(*widePath))) {
        file = OpenLockFile(*widePath);
    }
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD fileError = ::GetLastError();
        HANDLE mutex = OpenNamedLock(*widePath);
        if (mutex == nullptr) {
            // Why the lock file could not be had says more to a player than the stand-in's trouble.
            failure_ = SystemErrorText(fileError);
            return;
        }
        file_ = reinterpret_cast<std::intptr_t>(mutex);
        mutex_ = true;
        const DWORD waited =
            ::WaitForSingleObject(mutex, static_cast<DWORD>(wait.count() > 0 ? wait.count() : 0));
        // An abandoned mutex was held by a copy that died: it is this copy's now.
        held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
        busy_ = waited == WAIT_TIMEOUT;
        if (!held_ && !busy_) {
            failure_ = LastSystemErrorText();
        }
        return;
    }
    file_ = reinterpret_cast<std::intptr_t>(file);
    const ULONGLONG deadline =
        ::GetTickCount64() + static_cast<ULONGLONG>(wait.count() > 0 ? wait.count() : 0);
    while (true) {
        if (TryLock(file)) {
            held_ = true;
            return;
        }
        if (::GetLastError() != ERROR_LOCK_VIOLATION) {
            failure_ = LastSystemErrorText();
            return;
        }
        if (::GetTickCount64() >= deadline) {
            busy_ = true;
            return;
        }
        ::Sleep(RetryPauseMilliseconds);
    }
}

SaveLock::~SaveLock() {
    if (file_ == -1) {
        return;
    }
    if (held_ && mutex_) {
        ::ReleaseMutex(AsHandle(file_));
    } else if (held_) {
        OVERLAPPED start{};
        ::UnlockFileEx(AsHandle(file_), 0, 1, 0, &start);
    }
    ::CloseHandle(AsHandle(file_));
}

}  // namespace glimmertail
