#pragma once

#include <string>
#include <string_view>

namespace glimmertail {

// Saves bytes as the whole file at path, keeping the player's layout:
// - The file is replaced in one step, through a temporary file beside it: readers see the old
//   file or the new one, never a mix, and of two copies of the game saving at once the last to
//   finish wins whole. Temporary files left by saves that were killed are cleared away.
// - A symbolic link is written through: the link stays, and the file at the end of its chain is
//   replaced; a dangling link gets its file made. Links (and Windows' junctions) among the
//   folders on the way are simply gone through.
// - Missing folders are made first. On POSIX they are private (0700), a new file gets 0644 less
//   the umask and an existing one keeps its mode; on Windows an existing file keeps its security
//   and attributes.
// - A file made read-only is never replaced, whoever saves: no write permission bit on POSIX,
//   the read-only attribute on Windows.
// - On Windows, a file another program holds open without sharing it is waited for, about a
//   second, before the save gives up.
// - When the folder refuses a temporary file but the file itself can be written, the file is
//   written in place instead, with no old-or-new guarantee.
// path is the system's own bytes on POSIX and UTF-8 on Windows. Throws IniWriteError naming path
// as given when the save fails; a failed replacement leaves the old file as it was. Anything but
// a regular file at the end (a folder, a device, a pipe, a loop of links) is never written.
void SaveFile(const std::string& path, std::string_view bytes);

}  // namespace glimmertail
