/*
 * Byte-level rules for reading INI text: blank trimming, case folding of names for ASCII only,
 * cutting at a NUL, removing one pair of matching quotes, and shortening a value to a byte limit
 * without splitting a UTF-8 character when the text is UTF-8.
 */
#include "storage/IniSyntax.h"

#include <algorithm>

namespace glimmertail::ini {
namespace {

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

unsigned char Byte(char c) {
    return static_cast<unsigned char>(c);
}

bool IsContinuation(char c) {
    return (Byte(c) & 0xC0) == 0x80;
}

// How many bytes the UTF-8 sequence that starts with this byte takes; 0 when no sequence can
// start with it.
std::size_t SequenceLength(char lead) {
    // Leads C0 and C1 could only start overlong forms, and F5 and above only points past U+10FFFF,
    // so they give 0, as a continuation byte does.
    const unsigned char b = Byte(lead);
    if (b < 0x80) {
        return 1;
    }
    if (b >= 0xC2 && b <= 0xDF) {
        return 2;
    }
    if (b >= 0xE0 && b <= 0xEF) {
        return 3;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        return 4;
    }
    return 0;
}

// Well-formed UTF-8 as Unicode defines it: no overlong forms, no surrogates, nothing past
// U+10FFFF.
bool IsWellFormedUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t length = SequenceLength(text[i]);
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if (!IsContinuation(text[i + k])) {
                return false;
            }
        }
        // Only these leads need their second byte checked: E0 80 80 would be an overlong U+0000,
        // and ED A0 80 the surrogate U+D800.
        if (length >= 3) {
            const unsigned char lead = Byte(text[i]);
            const unsigned char second = Byte(text[i + 1]);
            const bool overlong =
                (lead == 0xE0 && second < 0xA0) || (lead == 0xF0 && second < 0x90);
            const bool surrogate = lead == 0xED && second >= 0xA0;
            const bool tooLarge = lead == 0xF4 && second >= 0x90;
            if (overlong || surrogate || tooLarge) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool SameName(std::string_view a, std::string_view b) {
    // Names of unequal length never match; only A to Z are folded, so every other byte must match
    // exactly.
    return std::ranges::equal(a, b, [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

std::string_view UpToNul(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == '"' || value.front() == '\'')) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

std::string_view CutAtCharacter(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return text;
    }
    // Back over the continuation bytes before the cut to the first byte of their character.
    std::size_t start = maxBytes;
    // At most three bytes back. With "ab" then C3 A9 and a limit of 3, text[3] is A9, so start
    // stops at 2.
    while (start > 0 && maxBytes - start < 3 && IsContinuation(text[start])) {
        --start;
    }
    if (start == maxBytes) {
        return text.substr(0, maxBytes);  // the cut falls between two characters
    }
    const std::size_t end = start + SequenceLength(text[start]);
    // There C3 A9 ends at 4, past the limit, and "ab" with C3 A9 is well-formed, so "ab" is
    // returned; text that is not UTF-8 is cut at the exact byte.
    if (end > maxBytes && end <= text.size() && IsWellFormedUtf8(text.substr(0, end))) {
        return text.substr(0, start);
    }
    return text.substr(0, maxBytes);
}

std::string_view ValueAsRead(std::string_view stored, std::size_t maxBytes) {
    // The NUL cut comes before unquoting, so a quote after a NUL never pairs with the first one,
    // and the byte limit counts the unquoted text.
    return CutAtCharacter(Unquote(UpToNul(stored)), maxBytes);
}

std::string_view BodyOf(std::string_view text) {
    if (text.starts_with(Utf8ByteOrderMark)) {
        text.remove_prefix(Utf8ByteOrderMark.size());
    }
    return text;
}

}  // namespace glimmertail::ini
