#include "storage/IniText.h"

#include <algorithm>

namespace glimmertail {
namespace {

constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";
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

// The profile-file service's blanks: besides space and tab, VT, FF and SUB (0x1A), the DOS
// end-of-file mark that old editors leave at the end of a text file.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1A';
}
bool IsLineBreak(char c) {
    return c == '\r' || c == '\n';
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

// A NUL byte ends a name or a value, as it ends a string in the profile-file service.
std::string_view UpToNul(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

// One pair of matching quotes around a value belongs to the file, not to the value.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == '"' || value.front() == '\'')) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// What a value as it stands in its line (blanks trimmed) reads as: cut at a NUL, unquoted, then
// cut to the longest value.
std::string_view ValueAsRead(std::string_view stored) {
    return Unquote(UpToNul(stored)).substr(0, IniText::MaxValueLength);
}

std::string_view BodyOf(std::string_view text) {
    if (text.starts_with(Utf8ByteOrderMark)) {
        text.remove_prefix(Utf8ByteOrderMark.size());
    }
    return text;
}

// A line as offsets into the whole text.
struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;   // where its line end starts
    std::size_t next = 0;  // where the following line starts

    bool HasLineEnd() const { return next > end; }
};

// Walks the lines after any byte-order mark. CRLF, LF and CR each end a line; the last line
// may have no end.
class LineWalker {
  public:
    explicit LineWalker(std::string_view text)
        : text_(text), position_(text.size() - BodyOf(text).size()) {}

    std::optional<Line> Next() {
        if (position_ >= text_.size()) {
            return std::nullopt;
        }
        Line line;
        line.begin = position_;
        line.end = position_;
        while (line.end < text_.size() && !IsLineBreak(text_[line.end])) {
            ++line.end;
        }
        line.next = line.end;
        if (line.next < text_.size()) {
            line.next += text_.compare(line.next, 2, "\r\n") == 0 ? 2 : 1;
        }
        position_ = line.next;
        return line;
    }

    // The next line whose first character other than a blank is '[', which is all a section
    // header can be. Looking for '[' alone keeps a search through a huge file quick.
    std::optional<Line> NextBracketLine() {
        while (position_ < text_.size()) {
            const std::size_t bracket = text_.find('[', position_);
            if (bracket == std::string_view::npos) {
                position_ = text_.size();
                break;
            }
            // position_ starts a line, so the bracket's line starts no earlier.
            std::size_t lineBegin = bracket;
            while (lineBegin > position_ && !IsLineBreak(text_[lineBegin - 1])) {
                --lineBegin;
            }
            position_ = lineBegin;
            const std::optional<Line> line = Next();
            if (std::all_of(text_.begin() + static_cast<std::ptrdiff_t>(lineBegin),
                            text_.begin() + static_cast<std::ptrdiff_t>(bracket), IsBlank)) {
                return line;
            }
        }
        return std::nullopt;
    }

  private:
    std::string_view text_;
    std::size_t position_;
};

enum class LineKind { Other, Section, Key };

struct LineMeaning {
    LineKind kind = LineKind::Other;
    std::string_view name;       // the section's or the key's, blanks trimmed, up to any NUL
    bool hasValue = false;       // a key line without '=' has none: its key reads its default
    std::size_t valueBegin = 0;  // a key's value, blanks trimmed, as offsets into the text
    std::size_t valueEnd = 0;
};

LineMeaning Interpret(std::string_view text, const Line& line) {
    const std::string_view content = text.substr(line.begin, line.end - line.begin);
    std::size_t first = 0;
    while (first < content.size() && IsBlank(content[first])) {
        ++first;
    }
    if (first == content.size() || content[first] == ';' || content[first] == '#') {
        return {};
    }
    if (content[first] == '[') {
        const std::size_t close = content.rfind(']');
        if (close != std::string_view::npos) {
            const std::string_view name = content.substr(first + 1, close - first - 1);
            return {LineKind::Section, UpToNul(TrimBlanks(name))};
        }
    }
    const std::size_t equals = content.find('=');
    if (equals == std::string_view::npos) {
        return {LineKind::Key, UpToNul(TrimBlanks(content)), false, line.end, line.end};
    }
    const std::string_view value = TrimBlanks(content.substr(equals + 1));
    const auto valueBegin = static_cast<std::size_t>(value.data() - text.data());
    return {LineKind::Key, UpToNul(TrimBlanks(content.substr(0, equals))), true, valueBegin,
            valueBegin + value.size()};
}

// Where a key stands, or where it would go.
struct KeyLocation {
    std::optional<Line> lastLineOfSection;  // its last key, or its header when it has none
    std::optional<Line> keyLine;
    LineMeaning key;
};

KeyLocation Locate(std::string_view text, std::string_view section, std::string_view key) {
    KeyLocation location;
    LineWalker lines(text);
    // Until the section starts, only its header matters.
    while (const std::optional<Line> line = lines.NextBracketLine()) {
        const LineMeaning meaning = Interpret(text, *line);
        if (meaning.kind == LineKind::Section && SameName(meaning.name, section)) {
            location.lastLineOfSection = *line;
            break;
        }
    }
    if (!location.lastLineOfSection) {
        return location;
    }
    while (const std::optional<Line> line = lines.Next()) {
        const LineMeaning meaning = Interpret(text, *line);
        if (meaning.kind == LineKind::Section) {
            break;  // a later section of the same name is never looked at
        }
        if (meaning.kind == LineKind::Key) {
            if (SameName(meaning.name, key)) {
                location.keyLine = *line;
                location.key = meaning;
                break;
            }
            location.lastLineOfSection = *line;
        }
    }
    return location;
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
        TrimBlanks(value).size() != value.size() || Unquote(value).size() != value.size();
    return readerWouldAlter ? Joined("\"", value, "\"") : std::string(value);
}

}  // namespace

std::optional<std::string> IniText::Find(std::string_view section, std::string_view key) const {
    const KeyLocation location = Locate(bytes_, section, key);
    if (!location.keyLine || !location.key.hasValue) {
        return std::nullopt;
    }
    const std::string_view stored = std::string_view(bytes_).substr(
        location.key.valueBegin, location.key.valueEnd - location.key.valueBegin);
    return std::string(ValueAsRead(stored));
}

void IniText::Set(std::string_view section, std::string_view key, std::string_view value) {
    const std::string safeValue = WithoutLineBreaks(value);
    const KeyLocation location = Locate(bytes_, section, key);

    if (location.keyLine && !location.key.hasValue) {
        // The line stays as the player spelled it and gains the value at its end.
        bytes_.insert(location.keyLine->end, Joined("=", QuotedIfNeeded(safeValue)));
        return;
    }
    if (location.keyLine) {
        const std::size_t begin = location.key.valueBegin;
        const std::string_view stored =
            std::string_view(bytes_).substr(begin, location.key.valueEnd - begin);
        if (ValueAsRead(stored) == safeValue) {
            return;  // it already reads back as this: the player's own spelling stays
        }
        // The key and the blanks around '=' stay; the old value and any blanks after it go.
        bytes_.replace(begin, location.keyLine->end - begin, QuotedIfNeeded(safeValue));
        return;
    }

    const std::string lineEnd(LineEndOf(bytes_));
    const std::string keyLine = Joined(key, "=", QuotedIfNeeded(safeValue));

    if (location.lastLineOfSection) {
        const Line& after = *location.lastLineOfSection;
        if (after.HasLineEnd()) {
            // Ending the new line as its neighbour ends keeps a mixed file's lines apart: a CR
            // put before an LF that ends an empty line would swallow that line.
            const std::string neighbourEnd = bytes_.substr(after.end, after.next - after.end);
            bytes_.insert(after.next, Joined(keyLine, neighbourEnd));
        } else {
            bytes_.insert(after.next, Joined(lineEnd, keyLine, lineEnd));
        }
        return;
    }

    const std::string_view body = BodyOf(bytes_);
    if (!body.empty() && !IsLineBreak(body.back())) {
        bytes_ += lineEnd;
    }
    bytes_ += Joined("[", section, "]", lineEnd, keyLine, lineEnd);
}

}  // namespace glimmertail
