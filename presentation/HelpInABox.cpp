/*
 * Rewrites terminal help for a message box, line by line. Each line is classed as an option, a
 * continuation of the option before it, or anything else. Options become bulleted paragraphs that
 * continuations are appended to; other lines are copied unchanged. The inOption flag carries state
 * between lines, so a continuation joins only when an option or its continuation came directly
 * before.
 */
#include "presentation/HelpInABox.h"

#include <utility>
#include <vector>

namespace glimmertail {
namespace {

constexpr std::string_view OptionIndent = "  ";
constexpr std::string_view ColumnGap = "  ";  // between an option and its text on a terminal
constexpr std::string_view Bullet = "\u2022 ";

// Spaces go from the start; spaces and carriage returns go from the end, so CRLF text joins
// cleanly; tabs are kept.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// Exactly two spaces, then a dash: "  --seed N" qualifies, "   more" does not.
bool IsOption(std::string_view line) {
    return line.starts_with(OptionIndent) && line.size() > OptionIndent.size() &&
           line[OptionIndent.size()] == '-';
}

// Indented deeper than an option: the rest of the text above, wrapped to the terminal's width.
bool IsContinuation(std::string_view line) {
    return line.starts_with(OptionIndent) && line.size() > OptionIndent.size() &&
           line[OptionIndent.size()] == ' ' && !Trimmed(line).empty();
}

}  // namespace

std::string HelpInABox(std::string_view terminalText) {
    std::vector<std::string> lines;
    bool inOption = false;
    while (!terminalText.empty()) {
        // Without a final newline, find gives npos, substr takes the rest and the view empties,
        // ending the loop; a trailing newline adds no empty line.
        const std::size_t end = terminalText.find('\n');
        const std::string_view line = terminalText.substr(0, end);
        terminalText.remove_prefix(end == std::string_view::npos ? terminalText.size() : end + 1);
        if (IsOption(line)) {
            const std::string_view body = line.substr(OptionIndent.size());
            // The first two-space run splits option from text: "  --seed N  Sets it" gives "•
            // --seed N: Sets it"; with no gap or no text only the bullet and option remain.
            const std::size_t gap = body.find(ColumnGap);
            std::string paragraph(Bullet);
            paragraph.append(Trimmed(body.substr(0, gap)));
            if (gap != std::string_view::npos && !Trimmed(body.substr(gap)).empty()) {
                paragraph.append(": ").append(Trimmed(body.substr(gap)));
            }
            lines.push_back(std::move(paragraph));
            inOption = true;
        } else if (inOption && IsContinuation(line)) {
            // Joined with one space once the wrapped line's indent is trimmed.
            lines.back().append(" ").append(Trimmed(line));
        } else {
            // A blank line also lands here and ends the option, so indented lines after it stay
            // separate.
            lines.emplace_back(line);
            inOption = false;
        }
    }
    std::string box;
    for (const std::string& line : lines) {
        // Every line, the last included, ends with a newline.
        box.append(line).append("\n");
    }
    return box;
}

}  // namespace glimmertail
