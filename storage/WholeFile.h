#pragma once

#include <string>

namespace glimmertail {

enum class ReadOutcome { Read, Missing, Unreadable };

// Reads the whole regular file at path into bytes. Anything but a regular file (a folder, a pipe,
// a device) is unreadable, and reading it never hangs. bytes is left empty unless it was read.
// When it is unreadable, LastSystemErrorText() says why.
ReadOutcome ReadWholeFile(const std::string& path, std::string& bytes);

}  // namespace glimmertail
