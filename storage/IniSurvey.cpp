#include "storage/IniSurvey.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "storage/IniSyntax.h"

namespace glimmertail::ini {
namespace {

// Finds line ends going forward through the text. The next CR and the next LF are each looked
// for once and remembered until the walk passes them, so that a text with few of one kind is
// not searched again for it at every line.
class LineEnds {
  public:
    explicit LineEnds(std::string_view text) : text_(text) {}

    // The line that starts at begin.
    Line LineAt(std::size_t begin) {
        Line line;
        line.begin = begin;
        line.end = std::min(Next(nextLf_, '\n', begin), Next(nextCr_, '\r', begin));
        line.next = line.end;
        if (line.next < text_.size()) {
            line.next += text_.compare(line.next, 2, "\r\n") == 0 ? 2 : 1;
        }
        return line;
    }

  private:
    std::size_t Next(std::optional<std::size_t>& remembered, char c, std::size_t from) const {
        if (!remembered || *remembered < from) {
            remembered = std::min(text_.find(c, from), text_.size());
        }
        return *remembered;
    }

    std::string_view text_;
    std::optional<std::size_t> nextLf_;
    std::optional<std::size_t> nextCr_;
};

struct Header {
    Line line;
    std::string_view name;  // blanks trimmed, up to any NUL
};

// The section name of a line whose first character other than a blank is '[' at bracket: the
// text up to the line's last ']'. Nothing when there is no ']': the line is then a key line.
std::optional<std::string_view> SectionName(std::string_view text, std::size_t bracket,
                                            const Line& line) {
    const std::string_view rest = text.substr(bracket + 1, line.end - bracket - 1);
    const std::size_t close = rest.rfind(']');
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    return UpToNul(TrimBlanks(rest.substr(0, close)));
}

// The next section header at or after from, which starts a line. Only a line whose first
// character other than a blank is '[' can be one, so the search goes from '[' to '[' and looks
// back from each over blanks alone: no byte is looked at more than a few times, however long the
// lines and however many '[' they hold.
std::optional<Header> NextHeader(std::string_view text, LineEnds& ends, std::size_t from) {
    std::size_t lineStart = from;  // a line starts here, at or before the search
    std::size_t search = from;
    while (true) {
        const std::size_t bracket = text.find('[', search);
        if (bracket == std::string_view::npos) {
            return std::nullopt;
        }
        std::size_t first = bracket;
        while (first > lineStart && IsBlank(text[first - 1])) {
            --first;
        }
        if (first == lineStart || IsLineBreak(text[first - 1])) {
            const Line line = ends.LineAt(first);
            if (const std::optional<std::string_view> name = SectionName(text, bracket, line)) {
                return Header{line, *name};
            }
            lineStart = line.next;
            search = line.next;
        } else {
            // Looking back from a later '[' stops at this one at the latest.
            search = bracket + 1;
        }
    }
}

enum class LineKind { Other, Section, Key };

struct LineMeaning {
    LineKind kind = LineKind::Other;
    std::string_view name;  // the section's or the key's, blanks trimmed, up to any NUL
    KeySpot key;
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
        if (const std::optional<std::string_view> name =
                SectionName(text, line.begin + first, line)) {
            return {LineKind::Section, *name, {}};
        }
    }
    const std::size_t equals = content.find('=');
    if (equals == std::string_view::npos) {
        return {LineKind::Key, UpToNul(TrimBlanks(content)), {line, false, line.end, line.end}};
    }
    const std::string_view value = TrimBlanks(content.substr(equals + 1));
    const auto valueBegin = static_cast<std::size_t>(value.data() - text.data());
    return {LineKind::Key,
            UpToNul(TrimBlanks(content.substr(0, equals))),
            {line, true, valueBegin, valueBegin + value.size()}};
}

class Surveyor {
  public:
    Surveyor(std::string_view text, std::span<const SectionQuery> queries)
        : text_(text), queries_(queries), ends_(text), spots_(queries.size()) {
        for (std::size_t i = 0; i < queries.size(); ++i) {
            spots_[i].keys.resize(queries[i].keys.size());
            byName_.emplace(Folded(queries[i].name), i);
        }
    }

    std::vector<SectionSpot> Run() {
        std::size_t position = text_.size() - BodyOf(text_).size();
        while (position < text_.size() && (sectionsLeft_ > 0 || current_)) {
            if (!current_) {
                // Outside the sections asked for, only headers matter.
                const std::optional<Header> header = NextHeader(text_, ends_, position);
                if (!header) {
                    break;
                }
                position = header->line.next;
                Enter(*header);
                continue;
            }
            const Line line = ends_.LineAt(position);
            position = line.next;
            const LineMeaning meaning = Interpret(text_, line);
            if (meaning.kind == LineKind::Section) {
                current_.reset();
                Enter({line, meaning.name});
            } else if (meaning.kind == LineKind::Key) {
                Note(meaning);
            }
        }
        return std::move(spots_);
    }

  private:
    // A header: the start of a section asked for, if this is the first of its name.
    // Looked up by name rather than compared with each: a file of many headers, asked for many
    // sections (a thousand kept results), costs a pass, not a pass for each.
    void Enter(const Header& header) {
        const auto found = byName_.find(Folded(header.name));
        if (found == byName_.end() || spots_[found->second].header) {
            return;
        }
        const std::size_t i = found->second;
        spots_[i].header = header.line;
        spots_[i].lastLine = header.line;
        keysLeft_ = queries_[i].keys.size();
        if (keysLeft_ > 0) {
            current_ = i;
        }
        --sectionsLeft_;
    }

    // A name as SameName compares it: ASCII letters in lower case.
    static std::string Folded(std::string_view name) {
        std::string folded(name);
        for (char& c : folded) {
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
        return folded;
    }

    // A key line in the current section.
    void Note(const LineMeaning& meaning) {
        SectionSpot& spot = spots_[*current_];
        spot.lastLine = meaning.key.line;
        const std::vector<std::string_view>& keys = queries_[*current_].keys;
        for (std::size_t k = 0; k < keys.size(); ++k) {
            if (!spot.keys[k] && SameName(meaning.name, keys[k])) {
                spot.keys[k] = meaning.key;
                // With every key found, the rest of the section has nothing to tell.
                if (--keysLeft_ == 0) {
                    current_.reset();
                }
                return;
            }
        }
    }

    std::string_view text_;
    std::span<const SectionQuery> queries_;
    std::unordered_map<std::string, std::size_t> byName_;  // the queries by their folded names
    LineEnds ends_;
    std::vector<SectionSpot> spots_;
    std::optional<std::size_t> current_;  // the section asked for whose lines are being read
    std::size_t keysLeft_ = 0;
    std::size_t sectionsLeft_ = queries_.size();
};

}  // namespace

std::vector<SectionSpot> Survey(std::string_view text, std::span<const SectionQuery> queries) {
    return Surveyor(text, queries).Run();
}

}  // namespace glimmertail::ini
