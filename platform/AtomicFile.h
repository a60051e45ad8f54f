#pragma once

#include <string>
#include <string_view>

namespace glimmertail {

// Replaces the file at path with bytes in one step: readers see the old file or the new one,
// never a mix, and of two copies of the game saving at once the last to finish wins whole.
// Missing folders are made first. A new file gets 0644 less the umask, an existing one keeps its
// mode. Temporary files left by saves that were killed are cleared away. Throws IniWriteError,
// leaving the old file as it was, when any step fails.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace glimmertail
