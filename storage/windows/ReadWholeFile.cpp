#include <windows.h>

#include <optional>

#include "storage/WholeFile.h"
#include "storage/windows/HandleBytes.h"
#include "storage/windows/SharingRetry.h"
#include "storage/windows/WideText.h"

namespace glimmertail {
namespace {

bool IsMissing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// Only a file on a disk is read: a folder, a device or a pipe is not the score file.
bool IsRegularFile(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION information{};
    return ::GetFileType(file) == FILE_TYPE_DISK &&
           ::GetFileInformationByHandle(file, &information) != 0 &&
           (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

ReadOutcome ReadWholeFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    const std::optional<std::wstring> widePath = WideFromUtf8(path);
    if (!widePath) {
        return ReadOutcome::Unreadable;
    }
    // A folder refuses to open as a file, in the same words as a file held by someone else.
    const DWORD attributes = ::GetFileAttributesW(widePath->c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        ::SetLastError(ERROR_ACCESS_DENIED);  // what opening it as a file would say
        return ReadOutcome::Unreadable;
    }
    // Shared for everything, so that the game never stands in another program's way; another
    // program that holds the file unshared is waited for a moment.
    HANDLE file = INVALID_HANDLE_VALUE;
    const bool opened = RetriedWhileShared([&] {
        file = ::CreateFileW(widePath->c_str(), GENERIC_READ,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
        return file != INVALID_HANDLE_VALUE;
    });
    if (!opened) {
        return IsMissing(::GetLastError()) ? ReadOutcome::Missing : ReadOutcome::Unreadable;
    }
    const bool regular = IsRegularFile(file);
    const bool read = regular && AppendRestOfFile(file, bytes);
    const DWORD error = regular ? ::GetLastError() : ERROR_ACCESS_DENIED;
    ::CloseHandle(file);
    if (!read) {
        bytes.clear();
        ::SetLastError(error);
        return ReadOutcome::Unreadable;
    }
    return ReadOutcome::Read;
}

}  // namespace glimmertail
