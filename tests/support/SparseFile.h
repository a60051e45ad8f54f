#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#ifdef _WIN32
#include <windows.h>
#include <winioctl.h>
#endif

#include "tests/support/TempFolder.h"

namespace glimmertail::testing {

// Makes the file at path claim `size` bytes without taking the disk for them, as
// `truncate -s 100G` does: the bytes past its end read as zeros. False when that fails.
inline bool GrowSparse(const std::string& path, std::uint64_t size) {
#ifdef _WIN32
    // The C++ run-time's resize_file takes no size past 2 GiB here. Marked sparse first, so that
    // NTFS takes no clusters for the zeros; a file system without sparse files refuses the mark.
    HANDLE file = ::CreateFileW(FileSystemPath(path).wstring().c_str(), GENERIC_WRITE, 0, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD returned = 0;
    ::DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);
    LARGE_INTEGER end{};
    end.QuadPart = static_cast<LONGLONG>(size);
    const bool grown =
        ::SetFilePointerEx(file, end, nullptr, FILE_BEGIN) != 0 && ::SetEndOfFile(file) != 0;
    ::CloseHandle(file);
    return grown;
#else
    std::error_code error;
    std::filesystem::resize_file(FileSystemPath(path), size, error);
    return !error;
#endif
}

}  // namespace glimmertail::testing
