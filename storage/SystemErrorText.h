#pragma once

#include <string>

namespace glimmertail {

// The system's own words for why a call failed, for a player to read: strerror's text for an
// errno value on POSIX; FormatMessageW's for a GetLastError code on Windows, as UTF-8. Never
// empty: a code the system has no words for reads as its number.
std::string SystemErrorText(unsigned long code);

// The same for the error the last failed call on this thread left: errno on POSIX, GetLastError
// on Windows. Call it at once, before anything else can change that.
std::string LastSystemErrorText();

}  // namespace glimmertail
