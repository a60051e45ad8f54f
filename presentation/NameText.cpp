#include "presentation/NameText.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "storage/EightBitText.h"
#include "storage/Utf8.h"

namespace glimmertail {
namespace {

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

void AppendCodePoint(std::u16string& text, char32_t point) {
    if (point < 0x10000) {
        text += static_cast<char16_t>(point);
    } else {
        point -= 0x10000;
        text += static_cast<char16_t>(0xD800 + (point >> 10));
        text += static_cast<char16_t>(0xDC00 + (point & 0x3FF));
    }
}

// UTF-8 only: no overlong forms, nothing past U+10FFFF, no sequence cut short. A
// surrogate on its own, as a UTF-16 score file can hold one, is no character: it shows as the
// replacement character, and the rest of the name as it is. A byte order mark is a character like
// any other.
std::optional<std::u16string> FromUtf8(const std::string& bytes) {
    std::u16string text;
    text.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::optional<Utf8Character> character =
            ReadUtf8Character(std::string_view(bytes).substr(i), Utf8Surrogates::Taken);
        if (!character) {
            return std::nullopt;
        }
        const bool surrogate = character->point >= 0xD800 && character->point <= 0xDFFF;
        AppendCodePoint(text, surrogate ? char32_t{0xFFFD} : character->point);
        i += character->length;
    }
    return text;
}

// Where the first `count` characters of the text before `to` end, a surrogate pair counting as one.
std::size_t EndOfCharacters(const std::u16string& text, std::size_t to, std::size_t count) {
    std::size_t end = 0;
    for (; end < to && count > 0; --count) {
        const bool pair =
            IsHighSurrogate(text[end]) && end + 1 < to && IsLowSurrogate(text[end + 1]);
        end += pair ? 2 : 1;
    }
    return end;
}

// Characters as a reader counts them; a lone surrogate counts as one.
std::size_t CharacterCount(const std::u16string& text, std::size_t from, std::size_t to) {
    std::size_t count = 0;
    for (std::size_t i = from; i < to; ++count) {
        const bool pair = IsHighSurrogate(text[i]) && i + 1 < to && IsLowSurrogate(text[i + 1]);
        i += pair ? 2 : 1;
    }
    return count;
}

}  // namespace

std::u16string ShownName(const std::string& bytes) {
    if (std::optional<std::u16string> text = FromUtf8(bytes)) {
        return *text;
    }
    return FromEightBitText(bytes);
}

std::string TypedName(const std::u16string& text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t point = text[i];
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            point = 0x10000 + ((point - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
            bytes += '?';
            continue;
        }
        if (point < 0x80) {
            bytes += static_cast<char>(point);
        } else if (point < 0x800) {
            bytes += static_cast<char>(0xC0 | (point >> 6));
            bytes += static_cast<char>(0x80 | (point & 0x3F));
        } else if (point < 0x10000) {
            bytes += static_cast<char>(0xE0 | (point >> 12));
            bytes += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (point & 0x3F));
        } else {
            bytes += static_cast<char>(0xF0 | (point >> 18));
            bytes += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
            bytes += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (point & 0x3F));
        }
    }
    return bytes;
}

void HoldToNameLength(std::u16string& text, std::size_t& cursor) {
    cursor = std::min(cursor, text.size());
    if (CharacterCount(text, 0, text.size()) <= MaxNameLength) {
        return;
    }
    const std::size_t after = CharacterCount(text, cursor, text.size());
    const std::size_t room = after < MaxNameLength ? MaxNameLength - after : 0;
    const std::size_t kept = EndOfCharacters(text, cursor, room);
    text.erase(kept, cursor - kept);
    text.resize(EndOfCharacters(text, text.size(), MaxNameLength));
    cursor = std::min(kept, text.size());
}

}  // namespace glimmertail
