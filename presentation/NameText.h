#pragma once

#include <cstddef>
#include <string>

namespace glimmertail {

// The most characters a name can have, counted as a reader counts them: an emoji or any other
// character beyond the first 65536 counts once.
inline constexpr std::size_t MaxNameLength = 255;

// How a player's name reads on screen, in UTF-16 as both desktops' text is. A name is kept as the
// bytes it came in, and those are shown as UTF-8, or, when they are not valid UTF-8, as 8-bit
// text the way FromEightBitText reads it: in the system's ANSI code page on Windows, and in
// Windows-1252 elsewhere. The bytes themselves are never changed.
std::u16string ShownName(const std::string& bytes);

// A name typed by the player, in UTF-8. A lone surrogate, which no character is, becomes "?".
std::string TypedName(const std::u16string& text);

// Holds a name being typed to MaxNameLength characters, a surrogate pair counting once and never
// split. What was just typed or pasted ends at the cursor: of that, only as much as fits is kept,
// in whole characters, and the cursor stays at its end. Text within the limit is left alone.
void HoldToNameLength(std::u16string& text, std::size_t& cursor);

}  // namespace glimmertail
