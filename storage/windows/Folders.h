#pragma once

#include <string>

namespace glimmertail {

// The folder part of a path, without its last separator; empty when the path names none.
std::wstring FolderOf(const std::wstring& path);

// Makes the folder and any missing folders above it; true when it is a folder afterwards. A drive
// ("C:") or a network share's root is no folder to make.
bool MakeFolders(const std::wstring& folder);

}  // namespace glimmertail
