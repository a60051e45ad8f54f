#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/LineEnd.h"

// Score files as editors save them, in the encodings a player's file may come in, and what one
// save gives each: the files on which the game's reader is held to the profile-file service.
namespace glimmertail::testing {

// Text in UTF-16, unit by unit, in the byte order asked for.
inline std::string Utf16(std::u16string_view text, bool bigEndian = false) {
    std::string bytes;
    for (const char16_t unit : text) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// Text in UTF-32 little-endian; no character past U+FFFF.
inline std::string Utf32(std::u16string_view text) {
    std::string bytes;
    for (const char16_t unit : text) {
        bytes += Utf16(std::u16string_view(&unit, 1));
        bytes += std::string(2, '\0');
    }
    return bytes;
}

inline const std::string Utf16Mark = "\xFF\xFE";
inline const std::string Utf16BigEndianMark = "\xFE\xFF";
inline const std::string Utf8Mark = "\xEF\xBB\xBF";

inline const std::u16string FirstName = u"\u00DCnicode Ann";

// What a player's file holds, with its slot 1 name beyond ASCII; slot 11 has no score.
inline std::u16string HeldTable(std::u16string_view lineEnd,
                                std::u16string_view firstName = FirstName) {
    const std::u16string n(lineEnd);
    return u"[1]" + n + u"name=" + std::u16string(firstName) + n + u"rek=12" + n + u"[2]" + n +
           u"name=Bob" + n + u"rek=5" + n + u"[11]" + n + u"name=Ann" + n;
}

// The save: slot 2 gets a new name and a new slot 5 is made.
struct SavedValue {
    const char* section;
    const char* key;
    const char* value;  // UTF-8
};
inline const std::vector<SavedValue> TheSave = {
    {"2", "name", "Zo\xC3\xAB"},
    {"5", "name", "New"},
    {"5", "rek", "7"},
};

// The held table after the save, in lines that end as given...
inline std::u16string SavedTable(std::u16string_view lineEnd,
                                 std::u16string_view firstName = FirstName) {
    const std::u16string n(lineEnd);
    return u"[1]" + n + u"name=" + std::u16string(firstName) + n + u"rek=12" + n + u"[2]" + n +
           u"name=Zo\u00EB" + n + u"rek=5" + n + u"[11]" + n + u"name=Ann" + n + u"[5]" + n +
           u"name=New" + n + u"rek=7" + n;
}
// ...and the save alone, made in an empty file.
inline std::u16string SavedAlone(std::u16string_view lineEnd) {
    const std::u16string n(lineEnd);
    return u"[2]" + n + u"name=Zo\u00EB" + n + u"[5]" + n + u"name=New" + n + u"rek=7" + n;
}
// Text in UTF-8; no character past U+FFFF.
inline std::string Utf8(std::u16string_view text) {
    std::string bytes;
    for (const char16_t unit : text) {
        if (unit < 0x80) {
            bytes += static_cast<char>(unit);
        } else if (unit < 0x800) {
            bytes += static_cast<char>(0xC0 | (unit >> 6));
            bytes += static_cast<char>(0x80 | (unit & 0x3F));
        } else {
            bytes += static_cast<char>(0xE0 | (unit >> 12));
            bytes += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (unit & 0x3F));
        }
    }
    return bytes;
}

// A slot as read: its name in UTF-8 and its score.
struct SlotRead {
    const char* section;
    std::string name;
    std::int32_t score;
};
inline const std::vector<const char*> SlotsRead = {"1", "2", "5", "11"};

struct EncodedFile {
    const char* what;
    std::string before;
    std::optional<std::string> after;  // nothing: the save fails and the file stays as it was
    std::vector<SlotRead> readAfter;   // the slots of SlotsRead, as the file reads after the save
    // 8-bit text without a mark: the profile-file service reads its names in the system's code
    // page, where the game takes a name that is UTF-8 as UTF-8.
    bool eightBit = false;
    // UTF-16 without a mark, which Windows' service takes for UTF-16 by its look (IsTextUnicode)
    // and Wine's, which looks for the mark alone, for 8-bit text.
    bool guessedUtf16 = false;
};

inline std::vector<EncodedFile> EncodedFiles() {
    const std::u16string newLine(NewFileLineEnd.begin(), NewFileLineEnd.end());
    const std::vector<SlotRead> saved = {
        {"1", "\xC3\x9Cnicode Ann", 12}, {"2", "Zo\xC3\xAB", 5}, {"5", "New", 7}, {"11", "Ann", 0}};
    const std::vector<SlotRead> savedAlone = {
        {"1", "-", 0}, {"2", "Zo\xC3\xAB", 0}, {"5", "New", 7}, {"11", "-", 0}};
    const std::vector<SlotRead> held = {
        {"1", "\xC3\x9Cnicode Ann", 12}, {"2", "Bob", 5}, {"5", "-", 0}, {"11", "Ann", 0}};
    const std::vector<SlotRead> nothing = {
        {"1", "-", 0}, {"2", "-", 0}, {"5", "-", 0}, {"11", "-", 0}};
    const std::string nuls(64, '\0');
    const std::u16string nul(1, u'\0');
    // 120 characters of CJK text: no unit of it has a NUL byte.
    std::u16string cjk;
    for (char16_t unit = 0x4E00; cjk.size() < 120; unit += 7) {
        cjk += unit;
    }
    std::vector<SlotRead> savedCjk = saved;
    savedCjk[0].name = Utf8(cjk);
    std::vector<SlotRead> savedAfterFeff = saved;
    savedAfterFeff[0] = {"1", "-", 0};
    return {
        {"UTF-16 with its mark, as Notepad saves \"Unicode\"",
         Utf16Mark + Utf16(HeldTable(u"\r\n")), Utf16Mark + Utf16(SavedTable(u"\r\n")), saved},
        {"UTF-16 with its mark and LF line ends", Utf16Mark + Utf16(HeldTable(u"\n")),
         Utf16Mark + Utf16(SavedTable(u"\n")), saved},
        {"UTF-16 big-endian with its mark", Utf16BigEndianMark + Utf16(HeldTable(u"\r\n"), true),
         Utf16BigEndianMark + Utf16(SavedTable(u"\r\n"), true), saved},
        {"UTF-8 with its mark", Utf8Mark + Utf8(HeldTable(u"\r\n")),
         Utf8Mark + Utf8(SavedTable(u"\r\n")), saved},
        {"a lone UTF-16 mark", Utf16Mark, Utf16Mark + Utf16(SavedAlone(newLine)), savedAlone},
        {"a lone UTF-8 mark", Utf8Mark, Utf8Mark + Utf8(SavedAlone(newLine)), savedAlone},
        {"an odd byte count after a UTF-16 mark", Utf16Mark + Utf16(HeldTable(u"\r\n")) + "x",
         std::nullopt, held},
        {"UTF-16 without a mark", Utf16(HeldTable(u"\r\n")), Utf16(SavedTable(u"\r\n")), saved,
         false, true},
        {"UTF-16 without a mark holding a CJK name", Utf16(HeldTable(u"\r\n", cjk)),
         Utf16(SavedTable(u"\r\n", cjk)), savedCjk, false, true},
        {"UTF-16 without a mark starting with U+0000, which the service reads as 8-bit text",
         Utf16(nul + HeldTable(u"\r\n")), std::nullopt, nothing},
        {"UTF-16 starting with U+0000 behind its mark",
         Utf16Mark + Utf16(nul + u"\r\n" + HeldTable(u"\r\n")),
         Utf16Mark + Utf16(nul + u"\r\n" + SavedTable(u"\r\n")), saved},
        // U+FEFF after the mark is a character of the first line, which is no section then.
        {"U+FEFF after the UTF-16 mark", Utf16Mark + Utf16(u"\uFEFF" + HeldTable(u"\r\n")),
         Utf16Mark + Utf16(u"\uFEFF" + SavedTable(u"\r\n")), savedAfterFeff},
        {"a NUL and a semicolon, too little to be UTF-16", std::string("\0;", 2),
         std::string("\0;", 2) + std::string(NewFileLineEnd) + Utf8(SavedAlone(newLine)),
         savedAlone, true},
        {"UTF-16 big-endian without a mark", Utf16(HeldTable(u"\r\n"), true), std::nullopt,
         nothing},
        {"UTF-32 with its mark", std::string("\xFF\xFE\0\0", 4) + Utf32(HeldTable(u"\r\n")),
         std::nullopt, nothing},
        // The zeros a crash can leave in a file are no UTF-16: the file is still saved.
        {"NUL bytes alone", nuls, nuls + std::string(NewFileLineEnd) + Utf8(SavedAlone(newLine)),
         savedAlone, true},
    };
}

}  // namespace glimmertail::testing
