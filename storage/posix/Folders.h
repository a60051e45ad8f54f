#pragma once

#include <filesystem>

namespace glimmertail {

// Makes the folder and any missing folders above it, private to the user (0700), as the XDG
// base-directory rules ask; true when it is a folder afterwards, else errno says why.
bool MakeFolders(const std::filesystem::path& folder);

// Makes what was done to the folder's entries (a rename, a new or removed file) survive a power
// cut. Failures are ignored: by then the change itself has been made.
void SyncFolder(const std::filesystem::path& folder);

}  // namespace glimmertail
