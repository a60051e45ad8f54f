#include <windows.h>

#include <new>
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

// Reads the open file when it holds at most `largest` bytes; a sparse file is judged by the size
// it claims before any room is taken for it.
ReadOutcome ReadOpenFile(HANDLE file, std::string& bytes, std::uint64_t largest) {
    LARGE_INTEGER size{};
    if (::GetFileSizeEx(file, &size) == 0) {
        return ReadOutcome::Unreadable;
    }
    if (static_cast<std::uint64_t>(size.QuadPart) > largest) {
        return ReadOutcome::TooLarge;
    }
    try {
        bytes.reserve(static_cast<std::size_t>(size.QuadPart));
        if (!AppendRestOfFile(file, bytes)) {
            return ReadOutcome::Unreadable;
        }
    } catch (const std::bad_alloc&) {
        ::SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return ReadOutcome::Unreadable;
    }
    // It grew while it was read.
    return bytes.size() > largest ? ReadOutcome::TooLarge : ReadOutcome::Read;
}

}  // namespace

ReadOutcome ReadWholeFile(const std::string& path, std::string& bytes, std::uint64_t largest) {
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
    const ReadOutcome outcome =
        IsRegularFile(file) ? ReadOpenFile(file, bytes, largest) : ReadOutcome::NotRegularFile;
    const DWORD error = ::GetLastError();
    ::CloseHandle(file);
    if (outcome != ReadOutcome::Read) {
        std::string().swap(bytes);
        ::SetLastError(error);
    }
    return outcome;
}

}  // namespace glimmertail
