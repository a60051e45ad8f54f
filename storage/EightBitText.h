#pragma once

#include <string>
#include <string_view>

namespace glimmertail {

// Text in an 8-bit code page, as older Windows programs wrote names into their files: a byte is
// a character there, or in the code pages of East Asia one or two bytes are. Such text reads as
// the system's profile-file service reads it: in the system's ANSI code page on Windows, and on
// every other system in Windows-1252, the code page of files brought over from western Windows
// (the bytes 4A FC 72 67 65 6E read "Jürgen").
std::u16string FromEightBitText(std::string_view bytes);

// Windows-1252, as Windows reads it: the five bytes it leaves undefined read as the control
// characters of the same number.
std::u16string FromWindows1252(std::string_view bytes);

}  // namespace glimmertail
