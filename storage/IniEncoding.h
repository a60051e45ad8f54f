#pragma once

#include <string>
#include <string_view>

namespace glimmertail {

// How an INI file's bytes hold its text. The INI text works on 8-bit text; a UTF-16 file's text
// is turned into UTF-8 for it when read and back into UTF-16 when saved.
enum class IniEncoding {
    // The bytes are the text: UTF-8, with or without its byte order mark, or a code page.
    EightBit,
    // UTF-16 behind its byte order mark, as Notepad saves "Unicode" (little-endian) and "Unicode
    // big endian" text, and as the profile-file service reads and writes it; little-endian also
    // without a mark, where the service takes it for UTF-16.
    Utf16LittleEndian,
    Utf16BigEndian,
    // Text the game cannot write to without damaging it: UTF-32 (whose mark starts as UTF-16's
    // does), an odd number of bytes behind a UTF-16 mark, or UTF-16 without a mark that the
    // service takes for 8-bit text (big-endian, or holding a NUL unit). Read as the profile-file
    // service reads it, and never saved.
    Unwritable,
};

struct IniFileText {
    IniEncoding encoding = IniEncoding::EightBit;
    // 8-bit text as the INI text reads it; for UTF-16, its UTF-8 form, the mark (U+FEFF) with
    // it as UTF-8's mark.
    std::string text;
};

// The text of an INI file's bytes, read as the profile-file service reads them: behind a UTF-16
// mark as UTF-16 (a last odd byte left out), without a mark as UTF-16 or 8-bit text as the service
// guesses, and anything else as 8-bit text. A UTF-16 unit that
// is half of no pair becomes the three bytes UTF-8 would give it if it were a character, so that
// a save gives it back unchanged.
IniFileText DecodeIniFile(std::string bytes);

// The bytes of a file in the given encoding, EightBit or UTF-16, that hold the text: for UTF-16
// behind its mark where the text starts with one, every line ending as it does in the text. A line
// that is not UTF-8 is 8-bit text, and becomes in UTF-16 what FromEightBitText reads it as.
std::string EncodeIniFile(std::string_view text, IniEncoding encoding);

}  // namespace glimmertail
