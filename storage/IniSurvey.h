#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace glimmertail::ini {

// A line as offsets into the whole text.
struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;   // where its line end starts
    std::size_t next = 0;  // where the following line starts

    bool HasLineEnd() const { return next > end; }
};

// Where a key stands: its line, and its value as offsets into the text, blanks trimmed. A key
// line without '=' has no value: its key reads its default.
struct KeySpot {
    Line line;
    bool hasValue = false;
    std::size_t valueBegin = 0;
    std::size_t valueEnd = 0;
};

// A section to look for, and the keys in it. Names are compared without regard to case; the
// caller asks for each name once.
struct SectionQuery {
    std::string_view name;
    std::vector<std::string_view> keys;
};

// Where a section stands, and each key asked for in it.
struct SectionSpot {
    std::optional<Line> header;                // nothing when the text has no such section
    std::vector<std::optional<KeySpot>> keys;  // the first line of each key, as asked
    // The section's last key line, or its header when it has none; known whenever a key asked
    // for is missing from a section that is there.
    Line lastLine;
};

// Finds, in one pass over the text, the first section of each name asked for, and in it the
// first line of each key asked for. Only the first section of a name counts, and in it only the
// first key of a name; CRLF, LF and CR each end a line, and a leading UTF-8 byte-order mark is
// no part of the first line.
std::vector<SectionSpot> Survey(std::string_view text, std::span<const SectionQuery> queries);

}  // namespace glimmertail::ini
