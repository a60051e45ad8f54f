#pragma once

#include <string>
#include <string_view>

namespace glimmertail {

// Replaces the file at path with bytes in one step: readers see the old file or the new one,
// never a mix. Missing folders are made first. A new file gets 0644 less the umask, an existing
// one keeps its mode. Throws IniWriteError, leaving the old file as it was, when any step fails.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace glimmertail
