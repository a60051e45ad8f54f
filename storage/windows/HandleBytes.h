#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace glimmertail {

// Writes all the bytes at the file's position, in pieces WriteFile takes; false, with
// GetLastError saying why, when a write fails or writes nothing.
bool WriteAllBytes(HANDLE file, std::string_view bytes);

// Appends the rest of the file, from its position to its end; false, with GetLastError saying
// why, when a read fails.
bool AppendRestOfFile(HANDLE file, std::string& bytes);

}  // namespace glimmertail
