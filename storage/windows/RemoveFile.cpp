/*
 * Deletes a file by its UTF-8 path; the file already being gone, or a path that cannot name one,
 * counts as success.
 */
#include "storage/RemoveFile.h"

#include <windows.h>

#include <optional>

#include "storage/windows/WideText.h"

namespace glimmertail {

bool RemoveFile(const std::string& path) {
    const std::optional<std::wstring> wide = WideFromUtf8(path);
    if (!wide) {
        return true;  // no file has that name
    }
    if (::DeleteFileW(wide->c_str()) != 0) {
        return true;
    }
    // Only a missing file or missing folder counts as done; any other failure, such as access
    // denied, returns false.
    const DWORD error = ::GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

}  // namespace glimmertail
