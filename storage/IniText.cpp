#include "storage/IniText.h"

#include <algorithm>
#include <cstring>

#include "storage/IniSurvey.h"
#include "storage/IniSyntax.h"

namespace glimmertail {
namespace {

using ini::BodyOf;
using ini::IsLineBreak;
using ini::KeySpot;
using ini::Line;
using ini::SameName;
using ini::SectionQuery;
using ini::SectionSpot;

// A file that has no line end yet gets the platform's own: CRLF on Windows, as its profile-file
// service writes them, and LF elsewhere.
#ifdef _WIN32
constexpr std::string_view NewFileLineEnd = "\r\n";
#else
constexpr std::string_view NewFileLineEnd = "\n";
#endif

// Joins pieces by appending: g++ 12 at -O3 warns falsely (-Wrestrict) on chains of '+'.
template <typename... Pieces>
std::string Joined(const Pieces&... pieces) {
    std::string text;
    (text.append(std::string_view(pieces)), ...);
    return text;
}

std::string_view LineEndOf(std::string_view text) {
    const auto found = std::ranges::find_if(text, IsLineBreak);
    if (found == text.end()) {
        return NewFileLineEnd;
    }
    const auto position = static_cast<std::size_t>(found - text.begin());
    if (text[position] == '\n') {
        return "\n";
    }
    return text.compare(position, 2, "\r\n") == 0 ? "\r\n" : "\r";
}

// A line break would end the line early and let a value add lines of its own, and a NUL would
// cut it short when read back. Each becomes a blank, which keeps the rest of the value in place.
std::string WithoutLineBreaks(std::string_view value) {
    std::string safe(value);
    std::ranges::replace_if(
        safe, [](char c) { return IsLineBreak(c) || c == '\0'; }, ' ');
    return safe;
}

// A value the reader would trim or unquote goes inside double quotes, so that it reads back
// exactly as written.
std::string QuotedIfNeeded(std::string_view value) {
    const bool readerWouldAlter =
        ini::TrimBlanks(value).size() != value.size() || ini::Unquote(value).size() != value.size();
    return readerWouldAlter ? Joined("\"", value, "\"") : std::string(value);
}

std::string_view ValueAsRead(std::string_view text, const KeySpot& key) {
    return ini::ValueAsRead(text.substr(key.valueBegin, key.valueEnd - key.valueBegin),
                            IniText::MaxValueLength);
}

// The keys asked for grouped by section, each section and each key in it once, in the order they
// first come; and for each key asked for, which section and which key of it answer it.
struct Grouping {
    std::vector<SectionQuery> sections;
    std::vector<std::pair<std::size_t, std::size_t>> places;
};

template <typename Item>
Grouping GroupBySection(std::span<const Item> items) {
    Grouping grouping;
    auto indexOf = [](auto& names, std::string_view name, auto nameOf) {
        const auto found =
            std::ranges::find_if(names, [&](const auto& n) { return SameName(nameOf(n), name); });
        return static_cast<std::size_t>(found - names.begin());
    };
    for (const Item& item : items) {
        const std::size_t s =
            indexOf(grouping.sections, item.section, [](const SectionQuery& q) { return q.name; });
        if (s == grouping.sections.size()) {
            grouping.sections.push_back({item.section, {}});
        }
        std::vector<std::string_view>& keys = grouping.sections[s].keys;
        const std::size_t k = indexOf(keys, item.key, [](std::string_view n) { return n; });
        if (k == keys.size()) {
            keys.push_back(item.key);
        }
        grouping.places.emplace_back(s, k);
    }
    return grouping;
}

// A change to the text: the bytes from position to removeEnd give way to the new text. Changes
// within a line come before lines added after it at the same place.
struct Edit {
    std::size_t position = 0;
    std::size_t removeEnd = 0;
    int order = 0;  // 0 within a line, 1 lines added after it
    std::string text;
};

// Makes the edits, sorted by place, and adds the appended text at the end. Where the text has
// room enough, the edits are made inside it: a huge file costs no second copy of itself, which
// takes longer than reading it on a machine slow to hand out fresh memory.
void Apply(std::string& bytes, const std::vector<Edit>& edits, std::string_view appended) {
    const std::size_t oldSize = bytes.size();
    std::size_t newSize = oldSize + appended.size();
    for (const Edit& edit : edits) {
        newSize += edit.text.size();
        newSize -= edit.removeEnd - edit.position;
    }
    if (newSize > bytes.capacity()) {
        std::string result;
        result.reserve(newSize);
        std::size_t copied = 0;
        for (const Edit& edit : edits) {
            result.append(bytes, copied, edit.position - copied);
            result += edit.text;
            copied = edit.removeEnd;
        }
        result.append(bytes, copied);
        result += appended;
        bytes = std::move(result);
        return;
    }

    // The stretches of the old text between the edits, and how far each moves.
    struct Stretch {
        std::size_t begin;
        std::size_t end;
        std::ptrdiff_t shift;
    };
    std::vector<Stretch> stretches;
    std::ptrdiff_t shift = 0;
    std::size_t begin = 0;
    for (const Edit& edit : edits) {
        stretches.push_back({begin, edit.position, shift});
        shift += static_cast<std::ptrdiff_t>(edit.text.size()) -
                 static_cast<std::ptrdiff_t>(edit.removeEnd - edit.position);
        begin = edit.removeEnd;
    }
    stretches.push_back({begin, oldSize, shift});

    bytes.resize(std::max(oldSize, newSize));
    char* const data = bytes.data();
    auto move = [data](const Stretch& s) {
        std::memmove(data + static_cast<std::ptrdiff_t>(s.begin) + s.shift, data + s.begin,
                     s.end - s.begin);
    };
    // Those moving towards the start go first, from the start; then those moving towards the
    // end, from the end: no stretch is written over before it has moved.
    for (const Stretch& s : stretches) {
        if (s.shift < 0) {
            move(s);
        }
    }
    for (auto s = stretches.rbegin(); s != stretches.rend(); ++s) {
        if (s->shift > 0) {
            move(*s);
        }
    }
    for (std::size_t i = 0; i < edits.size(); ++i) {
        const std::ptrdiff_t at =
            static_cast<std::ptrdiff_t>(edits[i].position) + stretches[i].shift;
        std::memcpy(data + at, edits[i].text.data(), edits[i].text.size());
    }
    std::memcpy(data + newSize - appended.size(), appended.data(), appended.size());
    bytes.resize(newSize);
}

}  // namespace

std::optional<std::string> IniText::Find(std::string_view section, std::string_view key) const {
    const IniKey keys[] = {{section, key}};
    return std::move(FindAll(keys).front());
}

std::vector<std::optional<std::string>> IniText::FindAll(std::span<const IniKey> keys) const {
    const Grouping grouping = GroupBySection(keys);
    const std::vector<SectionSpot> spots = ini::Survey(bytes_, grouping.sections);
    std::vector<std::optional<std::string>> values;
    values.reserve(keys.size());
    for (const auto& [s, k] : grouping.places) {
        const std::optional<KeySpot>& spot = spots[s].keys[k];
        if (spot && spot->hasValue) {
            values.emplace_back(ValueAsRead(bytes_, *spot));
        } else {
            values.emplace_back();
        }
    }
    return values;
}

void IniText::Set(std::string_view section, std::string_view key, std::string_view value) {
    const IniSetting settings[] = {{section, key, value}};
    SetAll(settings);
}

void IniText::SetAll(std::span<const IniSetting> settings) {
    const Grouping grouping = GroupBySection(settings);
    // Of two values for one key, the later.
    std::vector<std::vector<std::string>> values(grouping.sections.size());
    for (std::size_t s = 0; s < values.size(); ++s) {
        values[s].resize(grouping.sections[s].keys.size());
    }
    for (std::size_t i = 0; i < settings.size(); ++i) {
        const auto [s, k] = grouping.places[i];
        values[s][k] = WithoutLineBreaks(settings[i].value);
    }

    const std::vector<SectionSpot> spots = ini::Survey(bytes_, grouping.sections);
    const std::string lineEnd(LineEndOf(bytes_));
    const std::string_view body = BodyOf(bytes_);
    bool endsInLineBreak = body.empty() || IsLineBreak(body.back());
    std::vector<Edit> edits;
    std::string appended;
    for (std::size_t s = 0; s < spots.size(); ++s) {
        const SectionSpot& spot = spots[s];
        const std::vector<std::string_view>& keys = grouping.sections[s].keys;
        std::string addedLines;
        const Line& after = spot.lastLine;
        // Ending new lines as their neighbour ends keeps a mixed file's lines apart: a CR put
        // before an LF that ends an empty line would swallow that line.
        const std::string newLineEnd = spot.header && after.HasLineEnd()
                                           ? bytes_.substr(after.end, after.next - after.end)
                                           : lineEnd;
        for (std::size_t k = 0; k < keys.size(); ++k) {
            const std::string& value = values[s][k];
            const std::optional<KeySpot>& key = spot.keys[k];
            if (!key) {
                addedLines += Joined(keys[k], "=", QuotedIfNeeded(value), newLineEnd);
            } else if (!key->hasValue) {
                // The line stays as the player spelled it and gains the value at its end.
                edits.push_back(
                    {key->line.end, key->line.end, 0, Joined("=", QuotedIfNeeded(value))});
            } else if (ValueAsRead(bytes_, *key) != value) {
                // The key and the blanks around '=' stay; the old value and any blanks after it
                // go. A value that already reads back as this keeps the player's own spelling.
                edits.push_back({key->valueBegin, key->line.end, 0, QuotedIfNeeded(value)});
            }
        }
        if (addedLines.empty()) {
            continue;
        }
        if (!spot.header) {
            appended += Joined("[", grouping.sections[s].name, "]", lineEnd, addedLines);
        } else if (after.HasLineEnd()) {
            edits.push_back({after.next, after.next, 1, std::move(addedLines)});
        } else {
            // The section's last line is the file's, with no line end of its own yet.
            edits.push_back({after.next, after.next, 1, Joined(lineEnd, addedLines)});
            endsInLineBreak = true;
        }
    }
    if (edits.empty() && appended.empty()) {
        return;
    }
    if (!appended.empty() && !endsInLineBreak) {
        appended.insert(0, lineEnd);
    }
    std::ranges::stable_sort(edits, [](const Edit& a, const Edit& b) {
        return a.position != b.position ? a.position < b.position : a.order < b.order;
    });
    Apply(bytes_, edits, appended);
}

}  // namespace glimmertail
