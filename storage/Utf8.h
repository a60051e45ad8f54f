#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace glimmertail {

// Whether a UTF-8 sequence for a surrogate (U+D800 to U+DFFF), which no character is, is read.
enum class Utf8Surrogates {
    Refused,
    // A UTF-16 unit that was half of no pair, kept as the three bytes it would take as a character.
    Taken,
};

struct Utf8Character {
    char32_t point = 0;
    std::size_t length = 0;  // in bytes
};

// The character the UTF-8 text starts with, or nothing when its first bytes are not well-formed:
// an overlong form, a point past U+10FFFF, a sequence cut short, or a refused surrogate.
std::optional<Utf8Character> ReadUtf8Character(std::string_view text, Utf8Surrogates surrogates);

}  // namespace glimmertail
