/*
 * Tests and makes folders by wide path, splitting at the last backslash or slash. MakeFolders
 * climbs to the first folder or drive that exists, then creates folders downward.
 */
#include "storage/windows/Folders.h"

#include <windows.h>

#include <optional>

#include "storage/SaveFile.h"
#include "storage/windows/WideText.h"

namespace glimmertail {
namespace {

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

bool FileFolderExists(const std::string& path) {
    const std::optional<std::wstring> wide = WideFromUtf8(path);
    if (!wide) {
        return false;
    }
    const std::wstring folder = FolderOf(*wide);
    // A bare name has no folder part and lives in the current folder, which counts as existing.
    return folder.empty() || IsFolder(folder);
}

std::wstring FolderOf(const std::wstring& path) {
    const std::size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator);
}

bool MakeFolders(const std::wstring& folder) {
    if (folder.empty() || IsFolder(folder) || (folder.size() == 2 && folder[1] == L':')) {
        return true;
    }
    const std::wstring parent = FolderOf(folder);
    if (parent != folder && !MakeFolders(parent)) {
        return false;
    }
    // A create that fails still counts when the folder is there afterwards, as when another
    // process made it first. Example: "C:\a\b" recurses to "C:\a", then to "C:", where it stops.
    return ::CreateDirectoryW(folder.c_str(), nullptr) != 0 || IsFolder(folder);
}

}  // namespace glimmertail
