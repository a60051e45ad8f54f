#pragma once

#include <optional>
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
// - On Windows, a replace held up halfway (a virus scanner or an indexer holding the new file)
//   never loses the table: the old file goes back, or else it and the whole new file stay beside
//   the target for FinishInterruptedSave.
// - When the folder refuses a temporary file but the file itself can be written, the file is
//   written in place instead, and so is a file with more than one hard link, so that every name
//   of it sees the new contents. Its old contents are first kept, flushed, in
//   SaveRecoveryFolder() (on POSIX beside the file where that folder cannot take them): a save
//   killed part way leaves them for FinishInterruptedSave, and a write that fails puts them back
//   at once. On POSIX, where no such copy can be kept at all, a file with more than one hard link
//   is replaced after all, splitting it from its other names, rather than lose the save.
// path is the system's own bytes on POSIX and UTF-8 on Windows. Throws IniWriteError naming path
// as given, with the system's reason, when the save fails; a failed replacement leaves the old
// file as it was. Anything but a regular file at the end (a folder, a device, a pipe, a loop of
// links) is never written. Returns, for the player, what a save that succeeded could not keep
// of these promises; nothing when it kept them all.
std::optional<std::string> SaveFile(const std::string& path, std::string_view bytes);

// True when the folder that holds, or would hold, the file at path is there; a bare file name is
// in the current folder, which always is. path as for SaveFile.
bool FileFolderExists(const std::string& path);

// Puts the old contents back into the file at path when a save that rewrote it in place was cut
// short (killed, or the machine stopped), and on Windows puts the table back when a replace held
// up halfway left the file missing; clears what a finished save left, and (on POSIX) the
// temporary files of replacements that were killed. Call it before reading the file, while
// holding its SaveLock. True when no such save is left unfinished; false when one could not be
// put right yet (what it kept stays for the next try) or another save in place is still writing,
// and then LastSystemErrorText() says why.
bool FinishInterruptedSave(const std::string& path);

// Where a save in place keeps a file's old contents until the new ones are whole:
// $XDG_STATE_HOME/glimmertail (by default ~/.local/state/glimmertail) on POSIX, and
// %LOCALAPPDATA%\Glimmertail on Windows, a folder that stays on this machine. Empty when Windows
// gives no such folder: then no save in place starts.
std::string SaveRecoveryFolder();

}  // namespace glimmertail
