#include "storage/IniEncoding.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>

#include "storage/EightBitText.h"
#include "storage/Utf8.h"

namespace glimmertail {
namespace {

constexpr std::string_view Utf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view Utf16BigEndianMark = "\xFE\xFF";
constexpr std::string_view Utf32LittleEndianMark{"\xFF\xFE\0\0", 4};

// How much of a file without a mark is looked at to tell UTF-16 from 8-bit text.
constexpr std::size_t WideTextSample = 64 * 1024;

unsigned char Byte(char c) {
    return static_cast<unsigned char>(c);
}

bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// How the profile-file service tells UTF-16 without a mark from 8-bit text: by the tests
// IsTextUnicode makes, on the first units of the file. UTF-16 (little-endian, as Windows writes
// it) has units that only it has: a line break, a tab or a space, or nothing but ASCII. Units that
// UTF-16 text never holds (U+0000, U+FFFE, U+FFFF, and CR LF packed into one unit, as 8-bit text
// with Windows line ends has them), the same units byte-reversed, and an odd number of bytes say
// it is not; so does too little to tell.
enum class MarklessText {
    EightBit,
    Utf16,
    // 8-bit text as the service reads it that is mostly UTF-16 of Latin text, line breaks and
    // all, in either byte order: UTF-16 that any line the game adds would break.
    EightBitOverUtf16Lines,
};

MarklessText GuessWithoutMark(std::string_view bytes) {
    if (bytes.size() < 2 || bytes.size() % 2 != 0) {
        return MarklessText::EightBit;
    }
    const std::string_view sample = bytes.substr(0, WideTextSample);
    bool notUtf16 = false;
    bool utf16Only = false;
    bool allAscii = true;
    bool allReversedAscii = true;
    bool lineBreaks = false;
    // Units with a NUL on one side, as UTF-16 of Latin text has most of them, and without.
    std::size_t halfNul = 0;
    std::size_t noNul = 0;
    for (std::size_t i = 0; i + 1 < sample.size(); i += 2) {
        const char32_t unit = Byte(sample[i]) | Byte(sample[i + 1]) << 8;
        const char32_t reversed = (unit >> 8) | (unit & 0xFF) << 8;
        if ((unit & 0xFF) != 0 && (unit >> 8) != 0) {
            ++noNul;
        } else if (unit != 0) {
            ++halfNul;
        }
        switch (unit) {
            case 0x0000:
            case 0xFFFE:
            case 0xFFFF:
            case 0x0A0D:
                notUtf16 = true;
                break;
            case 0x000D:
            case 0x000A:
                lineBreaks = true;
                utf16Only = true;
                break;
            case 0x0009:
            case 0x0020:
            case 0x3000:
                utf16Only = true;
                break;
            default:
                break;
        }
        switch (reversed) {
            case 0x000D:
            case 0x000A:
                lineBreaks = true;
                notUtf16 = true;
                break;
            case 0x0009:
            case 0x0020:
                notUtf16 = true;
                break;
            default:
                break;
        }
        allAscii = allAscii && unit < 0x80;
        allReversedAscii = allReversedAscii && reversed < 0x80;
    }
    if (!notUtf16 && !allReversedAscii && (utf16Only || allAscii)) {
        return MarklessText::Utf16;
    }
    return lineBreaks && halfNul > noNul ? MarklessText::EightBitOverUtf16Lines
                                         : MarklessText::EightBit;
}

// UTF-32 little-endian starts with the UTF-16 mark and a NUL unit; unlike UTF-16 text that starts
// with U+0000, every other unit of it is NUL.
bool LooksLikeUtf32(std::string_view bytes) {
    if (bytes.size() % 4 != 0 || !bytes.starts_with(Utf32LittleEndianMark)) {
        return false;
    }
    const std::string_view sample = bytes.substr(0, WideTextSample);
    for (std::size_t i = 6; i + 1 < sample.size(); i += 4) {
        if (sample[i] != '\0' || sample[i + 1] != '\0') {
            return false;
        }
    }
    return true;
}

// A code point, or a surrogate that is half of no pair, in UTF-8's form.
void AppendUtf8(std::string& text, char32_t point) {
    if (point < 0x80) {
        text += static_cast<char>(point);
    } else if (point < 0x800) {
        text += static_cast<char>(0xC0 | (point >> 6));
        text += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        text += static_cast<char>(0xE0 | (point >> 12));
        text += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (point >> 18));
        text += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (point & 0x3F));
    }
}

// The whole units of UTF-16 text, without its mark.
std::string TextFromUtf16(std::string_view units, bool bigEndian) {
    const std::size_t count = units.size() / 2;
    auto unitAt = [&](std::size_t i) -> char32_t {
        const unsigned char first = Byte(units[2 * i]);
        const unsigned char second = Byte(units[2 * i + 1]);
        return bigEndian ? (first << 8 | second) : (second << 8 | first);
    };
    std::string text;
    text.reserve(count + count / 2);
    for (std::size_t i = 0; i < count; ++i) {
        char32_t point = unitAt(i);
        if (IsHighSurrogate(point) && i + 1 < count && IsLowSurrogate(unitAt(i + 1))) {
            point = 0x10000 + ((point - 0xD800) << 10) + (unitAt(i + 1) - 0xDC00);
            ++i;
        }
        AppendUtf8(text, point);
    }
    return text;
}

void AppendUnit(std::string& bytes, char32_t unit, bool bigEndian) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
}

void AppendCodePoint(std::string& bytes, char32_t point, bool bigEndian) {
    if (point < 0x10000) {
        AppendUnit(bytes, point, bigEndian);
    } else {
        point -= 0x10000;
        AppendUnit(bytes, 0xD800 + (point >> 10), bigEndian);
        AppendUnit(bytes, 0xDC00 + (point & 0x3FF), bigEndian);
    }
}

// A line in UTF-8, where a surrogate on its own (as the reading above gives one) counts as a
// character: false, with some of it appended, when it is not.
bool AppendUtf8Line(std::string& bytes, std::string_view line, bool bigEndian) {
    std::size_t i = 0;
    while (i < line.size()) {
        const std::optional<Utf8Character> character =
            ReadUtf8Character(line.substr(i), Utf8Surrogates::Taken);
        if (!character) {
            return false;
        }
        AppendCodePoint(bytes, character->point, bigEndian);
        i += character->length;
    }
    return true;
}

std::string Utf16FromText(std::string_view text, bool bigEndian) {
    std::string bytes;
    bytes.reserve(2 * text.size());
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t end = std::min(text.find_first_of("\r\n", position), text.size());
        const std::string_view line = text.substr(position, end - position);
        const std::size_t lineStart = bytes.size();
        if (!AppendUtf8Line(bytes, line, bigEndian)) {
            // Line breaks are the same bytes in every 8-bit code page, so a line is all of one
            // kind: a name the game kept in its bytes, read as the desktop shows it.
            bytes.resize(lineStart);
            for (const char16_t unit : FromEightBitText(line)) {
                AppendUnit(bytes, unit, bigEndian);
            }
        }
        if (end == text.size()) {
            break;
        }
        AppendUnit(bytes, Byte(text[end]), bigEndian);
        position = end + 1;
    }
    return bytes;
}

}  // namespace

IniFileText DecodeIniFile(std::string bytes) {
    const std::string_view view = bytes;
    for (const bool bigEndian : {false, true}) {
        const std::string_view mark = bigEndian ? Utf16BigEndianMark : Utf16LittleEndianMark;
        if (!view.starts_with(mark)) {
            continue;
        }
        const bool whole = view.size() % 2 == 0 && !LooksLikeUtf32(view);
        // The mark is decoded with the text, as U+FEFF: the INI text passes over one mark, and
        // only one, so that a U+FEFF after it stays in the first line as the service reads it.
        return {whole ? (bigEndian ? IniEncoding::Utf16BigEndian : IniEncoding::Utf16LittleEndian)
                      : IniEncoding::Unwritable,
                TextFromUtf16(view, bigEndian)};
    }
    switch (GuessWithoutMark(view)) {
        case MarklessText::Utf16:
            return {IniEncoding::Utf16LittleEndian, TextFromUtf16(view, false)};
        case MarklessText::EightBitOverUtf16Lines:
            return {IniEncoding::Unwritable, std::move(bytes)};
        case MarklessText::EightBit:
            break;
    }
    return {IniEncoding::EightBit, std::move(bytes)};
}

std::string EncodeIniFile(std::string_view text, IniEncoding encoding) {
    switch (encoding) {
        case IniEncoding::Utf16LittleEndian:
            return Utf16FromText(text, false);
        case IniEncoding::Utf16BigEndian:
            return Utf16FromText(text, true);
        case IniEncoding::EightBit:
        case IniEncoding::Unwritable:
            break;
    }
    return std::string(text);
}

}  // namespace glimmertail
