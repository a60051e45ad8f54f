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
// - A file with more than one hard link is rewritten in place, so that every name of it sees the
//   new contents; so is a file whose folder refuses a temporary file, when the file itself can
//   be written. Its old contents are first kept, synced, in SaveRecoveryFolder(): a save killed
//   part way leaves them there for FinishInterruptedSave, and a write that fails puts them back
//   at once.
// Throws IniWriteError naming path as given when the save fails; a failed replacement leaves the
// old file as it was. Anything but a regular file at the end (a folder, a device, a pipe, a loop
// of links) is never written.
void SaveFile(const std::string& path, std::string_view bytes);

// Puts the old contents back into the file at path when a save that rewrote it in place was cut
// short (killed, or the machine stopped), and clears what a finished one left. Call it before
// reading the file, while holding its SaveLock. True when no such save is left unfinished; false
// when one could not be put right yet (what it kept stays for the next try) or another save in
// place is still writing.
bool FinishInterruptedSave(const std::string& path);

// Where a save in place keeps a file's old contents until the new ones are whole:
// $XDG_STATE_HOME/glimmertail (by default ~/.local/state/glimmertail) on POSIX.
std::string SaveRecoveryFolder();

}  // namespace glimmertail
