#pragma once

#include <string>
#include <string_view>

namespace glimmertail {

// Saves bytes as the whole file at path, keeping the player's layout:
// - The file is replaced in one step, through a temporary file beside it: readers see the old
//   file or the new one, never a mix, and of two copies of the game saving at once the last to
//   finish wins whole. Temporary files left by saves that were killed are cleared away.
// - A symbolic link is written through: the link stays, and the file at the end of its chain is
//   replaced; a dangling link gets its file made.
// - Missing folders are made first (0700). A new file gets 0644 less the umask, an existing one
//   keeps its mode.
// - A file with no write permission bit is never replaced, whoever saves.
// - When the folder refuses a temporary file but the file itself can be written, the file is
//   written in place instead, with no old-or-new guarantee.
// Throws IniWriteError naming path as given when the save fails; a failed replacement leaves the
// old file as it was. Anything but a regular file at the end (a folder, a device, a pipe, a loop
// of links) is never written.
void SaveFile(const std::string& path, std::string_view bytes);

}  // namespace glimmertail
