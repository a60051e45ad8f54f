#pragma once

#include <cstddef>
#include <string_view>

// The small rules of the INI text that reading, finding and writing share: what a blank is,
// how names compare, and what a value as it stands in its line reads as.
namespace glimmertail::ini {

inline constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

// The profile-file service's blanks: besides space and tab, VT, FF and SUB (0x1A), the DOS
// end-of-file mark that old editors leave at the end of a text file.
inline bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1A';
}
inline bool IsLineBreak(char c) {
    return c == '\r' || c == '\n';
}

std::string_view TrimBlanks(std::string_view text);
// Section and key names match without regard to the case of ASCII letters.
bool SameName(std::string_view a, std::string_view b);
// A NUL byte ends a name or a value, as it ends a string in the profile-file service.
std::string_view UpToNul(std::string_view text);
// One pair of matching quotes around a value belongs to the file, not to the value.
std::string_view Unquote(std::string_view value);

// The longest start of text of at most maxBytes that does not split a character: when the start
// up to the character the cut falls in is well-formed UTF-8, the cut moves back to that
// character's first byte; other text (a name in Windows-1252, say) is cut at the byte.
std::string_view CutAtCharacter(std::string_view text, std::size_t maxBytes);

// What a value as it stands in its line (blanks trimmed) reads as: cut at a NUL, unquoted, then
// cut to maxBytes.
std::string_view ValueAsRead(std::string_view stored, std::size_t maxBytes);

// The text after a leading UTF-8 byte-order mark, if any.
std::string_view BodyOf(std::string_view text);

}  // namespace glimmertail::ini
