#include "storage/SaveLock.h"

#include <windows.h>

#include <optional>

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

}  // namespace

SaveLock::SaveLock(const std::string& lockPath, std::chrono::milliseconds wait) {
    const std::optional<std::wstring> widePath = WideFromUtf8(lockPath);
    if (!widePath) {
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
        if (::GetLastError() != ERROR_LOCK_VIOLATION || ::GetTickCount64() >= deadline) {
            return;
        }
        ::Sleep(RetryPauseMilliseconds);
    }
}

SaveLock::~SaveLock() {
    if (file_ == -1) {
        return;
    }
    if (held_) {
        OVERLAPPED start{};
        ::UnlockFileEx(AsHandle(file_), 0, 1, 0, &start);
    }
    ::CloseHandle(AsHandle(file_));
}

}  // namespace glimmertail
