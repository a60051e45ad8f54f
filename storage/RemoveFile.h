#pragma once

#include <string>

namespace glimmertail {

// Removes the file at path (the system's own bytes on POSIX, UTF-8 on Windows). True when it is
// gone now, also when it was never there; false when it is still there.
bool RemoveFile(const std::string& path);

}  // namespace glimmertail
