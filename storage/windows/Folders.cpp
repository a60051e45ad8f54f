#include "storage/windows/Folders.h"

#include <windows.h>

namespace glimmertail {
namespace {

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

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
    return ::CreateDirectoryW(folder.c_str(), nullptr) != 0 || IsFolder(folder);
}

}  // namespace glimmertail
