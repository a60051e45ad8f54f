// Feeds any bytes to the score file's reading and writing. Nothing may crash, misbehave or take
// long; a read, a write of what was read and a second read must agree; and every line the write
// had no business with must come out byte for byte as it went in. A UTF-16 file is held to the
// same in its 8-bit form, and must come back unit for unit when saved in its own encoding.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "scores/HighScoreTable.h"
#include "scores/ScoreFile.h"
#include "storage/IniDocument.h"
#include "storage/IniEncoding.h"
#include "storage/IniText.h"

namespace glimmertail {
namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "score file round trip broken: %s\n", what);
    std::abort();
}

// The checks below read the file by its rules with code of their own, so that they cannot share
// a mistake with the code they check.

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

struct TextLine {
    std::string_view content;
    std::string_view end;
};

std::vector<TextLine> SplitLines(std::string_view text) {
    std::vector<TextLine> lines;
    std::size_t position = 0;
    while (position < text.size()) {
        std::size_t end = position;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') {
            ++end;
        }
        std::size_t next = end;
        if (next < text.size()) {
            next += text.substr(next, 2) == "\r\n" ? 2 : 1;
        }
        lines.push_back({text.substr(position, end - position), text.substr(end, next - end)});
        position = next;
    }
    return lines;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

// Space, tab, VT, FF and SUB.
constexpr std::string_view Blanks = " \t\x0B\x0C\x1A";

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

// A name, trimmed, ends at a NUL.
std::string NameOf(std::string_view text) {
    const std::string_view trimmed = Trimmed(text);
    return Lower(trimmed.substr(0, trimmed.find('\0')));
}

// What one line of the original file means.
struct LineRole {
    std::optional<std::string> section;  // a header: the section's name
    std::optional<std::string> key;      // a key line: the key, lower case
};

LineRole RoleOf(std::string_view content) {
    const std::string_view text = Trimmed(content);
    if (text.empty() || text.front() == ';' || text.front() == '#') {
        return {};
    }
    if (text.front() == '[') {
        const std::size_t close = content.rfind(']');
        if (close != std::string_view::npos) {
            const std::size_t open = content.find('[');
            return {NameOf(content.substr(open + 1, close - open - 1)), std::nullopt};
        }
    }
    // A line without '=' is all key.
    return {std::nullopt, NameOf(content.substr(0, content.find('=')))};
}

bool IsSlotSection(const std::string& name) {
    for (int slot = 1; slot <= TableSlots; ++slot) {
        if (name == std::to_string(slot)) {
            return true;
        }
    }
    return false;
}

// A line the write adds: a slot's header, or one of its two keys.
bool IsAddedLine(std::string_view content) {
    if (content.starts_with("name=") || content.starts_with("rek=")) {
        return true;
    }
    if (content.size() < 3 || content.front() != '[' || content.back() != ']') {
        return false;
    }
    return IsSlotSection(std::string(content.substr(1, content.size() - 2)));
}

// The file's last line may gain a line end when something is added after it.
bool SameEnd(const TextLine& before, const TextLine& after, bool lastBefore) {
    return before.end == after.end || (lastBefore && before.end.empty());
}

void CheckOnlyTheTableChanged(std::string_view before, std::string_view after) {
    const bool hadMark = before.starts_with(ByteOrderMark);
    if (hadMark && !after.starts_with(ByteOrderMark)) {
        Fail("the byte-order mark was lost");
    }
    const std::size_t skip = hadMark ? ByteOrderMark.size() : 0;
    const std::vector<TextLine> old = SplitLines(before.substr(skip));
    const std::vector<TextLine> now = SplitLines(after.substr(skip));

    // Only the first section of each slot's name counts, and in it the first of each key.
    std::set<std::string> sectionsSeen;
    std::set<std::string> keysSeen;
    bool inSlotSection = false;
    std::size_t j = 0;
    for (std::size_t i = 0; i < old.size(); ++i) {
        const bool last = i + 1 == old.size();
        const LineRole role = RoleOf(old[i].content);
        bool writable = false;
        if (role.section) {
            inSlotSection =
                IsSlotSection(*role.section) && sectionsSeen.insert(*role.section).second;
            keysSeen.clear();
        } else if (role.key && inSlotSection && (*role.key == "name" || *role.key == "rek")) {
            writable = keysSeen.insert(*role.key).second;
        }
        for (;; ++j) {
            if (j == now.size()) {
                Fail("a line of the old file is missing");
            }
            const TextLine& line = now[j];
            if (line.content == old[i].content && SameEnd(old[i], line, last)) {
                break;
            }
            // A value written over keeps its key and what stands before the value; a key line
            // without '=' gains one.
            const std::string_view keyPart = old[i].content.substr(0, old[i].content.find('='));
            if (writable && line.content.starts_with(keyPart) &&
                line.content.size() > keyPart.size() && line.content[keyPart.size()] == '=' &&
                SameEnd(old[i], line, last)) {
                break;
            }
            if (!IsAddedLine(line.content)) {
                Fail("a line the write had no business with changed");
            }
        }
        ++j;
    }
    for (; j < now.size(); ++j) {
        if (!IsAddedLine(now[j].content)) {
            Fail("a strange line was added at the end");
        }
    }
}

// Where the character that holds byte `at` starts, when the text up to that character's end is
// well-formed UTF-8 (shortest forms, no surrogates, nothing past U+10FFFF); nothing otherwise.
std::optional<std::size_t> Utf8CharacterStart(std::string_view text, std::size_t at) {
    static constexpr std::uint32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t point = 0;
        if (lead < 0x80) {
            length = 1;
            point = lead;
        } else if (lead >> 5 == 0x6) {
            length = 2;
            point = lead & 0x1Fu;
        } else if (lead >> 4 == 0xE) {
            length = 3;
            point = lead & 0x0Fu;
        } else if (lead >> 3 == 0x1E) {
            length = 4;
            point = lead & 0x07u;
        } else {
            return std::nullopt;
        }
        if (i + length > text.size()) {
            return std::nullopt;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if (next >> 6 != 0x2) {
                return std::nullopt;
            }
            point = point << 6 | (next & 0x3Fu);
        }
        if (point < Smallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
            return std::nullopt;
        }
        if (at < i + length) {
            return i;
        }
        i += length;
    }
    return std::nullopt;
}

// What a name reads back as once saved: the file has no room for line breaks or NULs, and keeps
// no more than a value's worth of it, cut before a character it would split when it is UTF-8.
std::string SavedForm(std::string name) {
    for (char& c : name) {
        if (c == '\r' || c == '\n' || c == '\0') {
            c = ' ';
        }
    }
    if (name.size() > IniText::MaxValueLength) {
        const std::optional<std::size_t> start = Utf8CharacterStart(name, IniText::MaxValueLength);
        name.resize(start ? *start : IniText::MaxValueLength);
    }
    return name;
}

bool IsUtf8(std::string_view text) {
    return text.empty() || Utf8CharacterStart(text, text.size() - 1).has_value();
}

bool IsUtf16(IniEncoding encoding) {
    return encoding == IniEncoding::Utf16LittleEndian || encoding == IniEncoding::Utf16BigEndian;
}

HighScoreTable ReadBack(const IniDocument& contents) {
    HighScoreTable table;
    ReadScoreTable(contents, table);
    return table;
}

void CheckTheSameTable(const HighScoreTable& expected, const HighScoreTable& actual) {
    if (actual.topNames != expected.topNames) {
        Fail("the names changed");
    }
    if (actual.topScores != expected.topScores) {
        Fail("the scores changed");
    }
}

// Writes the table into the contents and checks that it reads back as the table, that only the
// table's lines changed, and that saving it once more changes nothing.
IniDocument CheckWrite(const IniDocument& contents, HighScoreTable table) {
    IniDocument written = contents;
    PutScoreTable(table, written);
    HighScoreTable expected = table;
    expected.topNames[WorkingSlot] = table.playerName;  // the working slot carries the player
    CheckTheSameTable(expected, ReadBack(written));
    CheckOnlyTheTableChanged(contents.Text().Bytes(), written.Text().Bytes());
    IniDocument again = written;
    PutScoreTable(table, again);
    if (again.Text().Bytes() != written.Text().Bytes()) {
        Fail("a second save of the same table changed the file");
    }
    return written;
}

}  // namespace
}  // namespace glimmertail

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace glimmertail;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const IniFileText file = DecodeIniFile(bytes);
    if (IsUtf16(file.encoding) && EncodeIniFile(file.text, file.encoding) != bytes) {
        Fail("a UTF-16 file saved untouched did not come back unit for unit");
    }
    const IniDocument original{IniText(file.text)};

    // What a start reads, written back untouched at exit.
    HighScoreTable table = ReadBack(original);
    table.playerName = table.topNames[WorkingSlot];
    const IniDocument saved = CheckWrite(original, table);
    if (IsUtf16(file.encoding)) {
        // Saved in its own encoding, it reads back as the same table: every score, and every
        // name that is UTF-8 (one cut short inside a character is written as 8-bit text).
        const IniFileText again = DecodeIniFile(EncodeIniFile(saved.Text().Bytes(), file.encoding));
        if (again.encoding != file.encoding) {
            Fail("a UTF-16 file changed its encoding");
        }
        const HighScoreTable reread = ReadBack(IniDocument(IniText(again.text)));
        const HighScoreTable written = ReadBack(saved);
        if (reread.topScores != written.topScores) {
            Fail("the scores of a UTF-16 file changed");
        }
        for (int slot = 1; slot <= TableSlots; ++slot) {
            if (IsUtf8(written.topNames[slot]) && reread.topNames[slot] != written.topNames[slot]) {
                Fail("a name in a UTF-16 file changed");
            }
        }
    }

    // A table that differs from the file's: shifted one slot, with a player named by the input's
    // own bytes, line breaks and all.
    HighScoreTable shifted;
    for (int slot = 1; slot <= TableSlots; ++slot) {
        const int from = slot % TableSlots + 1;
        shifted.topNames[slot] = table.topNames[from];
        shifted.topScores[slot] = table.topScores[from];
    }
    shifted.playerName = bytes.substr(0, 2 * IniText::MaxValueLength);
    HighScoreTable expected = shifted;
    expected.topNames[WorkingSlot] = SavedForm(shifted.playerName);
    IniDocument changed = saved;
    PutScoreTable(shifted, changed);
    CheckTheSameTable(expected, ReadBack(changed));
    expected.playerName = expected.topNames[WorkingSlot];
    CheckWrite(original, expected);
    return 0;
}
