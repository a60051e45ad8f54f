#pragma once

#include <string_view>

namespace glimmertail::testing {

// The line end a new INI file gets on this system: CRLF on Windows, as its profile-file service
// writes them, and LF elsewhere.
#ifdef _WIN32
inline constexpr std::string_view NewFileLineEnd = "\r\n";
#else
inline constexpr std::string_view NewFileLineEnd = "\n";
#endif

}  // namespace glimmertail::testing
