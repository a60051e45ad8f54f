/*
 * Turns a PlayRecording into line-based text and reads such text back strictly. RecordingText
 * writes a header with the format, then the seed, the escaped name, one line per event and a
 * closing end. ReadRecording decodes the bytes as the score file is decoded and splits them into
 * lines. It checks the header, seed and name lines in that order, then walks the events, keeping
 * ticks from going backwards and game overs strictly increasing. ReadRecordingFile reads with a
 * size cap first and puts the path before any error.
 */
#include "session/PlayRecording.h"

#include <algorithm>
#include <array>
#include <utility>

#include "game/Grid.h"
#include "session/Digits.h"
#include "storage/IniEncoding.h"
#include "storage/IniText.h"
#include "storage/WholeFile.h"

namespace glimmertail {
namespace {

constexpr std::string_view FirstWord = "glimmertail-recording";
constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
// The longest line the game writes: its player's name, which may come from the score file (as
// long as a value read there) with every byte escaped.
constexpr std::size_t MaxLineBytes = 5 + 3 * IniText::MaxValueLength;

struct CommandWord {
    Command command;
    std::string_view word;
};

// Both WordFor and CommandFor search this one table, so every word the writer uses is one the
// reader accepts.
constexpr std::array<CommandWord, 9> CommandWords = {{
    {Command::SteerLeft, "left"},
    {Command::SteerUp, "up"},
    {Command::SteerRight, "right"},
    {Command::SteerDown, "down"},
    {Command::Faster, "faster"},
    {Command::Slower, "slower"},
    {Command::TogglePause, "pause"},
    {Command::NewGame, "new-game"},
    {Command::OutOfSight, "out-of-sight"},
}};

std::string_view WordFor(Command command) {
    for (const CommandWord& entry : CommandWords) {
        if (entry.command == command) {
            return entry.word;
        }
    }
    return {};
}

std::optional<Command> CommandFor(std::string_view word) {
    for (const CommandWord& entry : CommandWords) {
        if (entry.word == word) {
            return entry.command;
        }
    }
    return std::nullopt;
}

// A name is any bytes; those that would break the line, and the escape itself, go as %XX.
bool NeedsEscape(unsigned char c) {
    // Bytes at 0x80 and above pass unchanged, so UTF-8 names stay readable in the file.
    return c < 0x20 || c == 0x7F || c == '%';
}

std::string EscapedName(std::string_view name) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string text;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (NeedsEscape(byte)) {
            text += '%';
            // The high nibble comes first, then the low one, in upper case: a tab (0x09) becomes
            // %09, and a percent sign (0x25) becomes %25.
            text += Hex[byte >> 4];
            text += Hex[byte & 0xF];
        } else {
            text += c;
        }
    }
    return text;
}

// Upper case only, matching what EscapedName writes; a lower-case 'a' gives -1, so the name is
// refused.
int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::optional<std::string> UnescapedName(std::string_view text) {
    std::string name;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // A raw control byte is one EscapedName would have escaped, so it cannot appear unescaped.
        if (byte < 0x20 || byte == 0x7F) {
            return std::nullopt;
        }
        if (byte != '%') {
            name += text[i];
            continue;
        }
        // Two more characters must follow the percent sign: for "ab%4", i is 2 and 2 + 2 >= 4, so
        // the name is refused.
        if (i + 2 >= text.size()) {
            return std::nullopt;
        }
        const int high = HexValue(text[i + 1]);
        const int low = HexValue(text[i + 2]);
        // %41 spells 'A', which needs no escape, so it is refused; only control bytes, DEL and the
        // percent sign decode.
        if (high < 0 || low < 0 || !NeedsEscape(static_cast<unsigned char>(high * 16 + low))) {
            return std::nullopt;  // one spelling per name, so that a recording reads one way
        }
        name += static_cast<char>(high * 16 + low);
        // This skips the two hex digits; the loop's own increment then moves past the last of
        // them.
        i += 2;
    }
    return name;
}

// Digits only, no sign and no leading zero, up to the largest value allowed.
std::optional<std::uint64_t> Number(std::string_view text, std::uint64_t largest) {
    // Ten digits cover every 32-bit value; "07" fails here while a lone "0" passes.
    if (text.size() > 10 || (text.size() > 1 && text.front() == '0')) {
        return std::nullopt;
    }
    return DigitsValue(text, largest);
}

// "word rest": the rest after the first space, when the line starts with that word.
std::optional<std::string_view> After(std::string_view line, std::string_view word) {
    // The word must be followed by a space: "seed" alone and "seedling 4" both give nothing, while
    // "seed " gives an empty rest.
    if (line.size() <= word.size() || !line.starts_with(word) || line[word.size()] != ' ') {
        return std::nullopt;
    }
    return line.substr(word.size() + 1);
}

// "tick rest", both parts there and the tick in range.
std::optional<std::pair<std::uint32_t, std::string_view>> TickAndRest(std::string_view text) {
    // The text splits at the first space only, so "12 new-game" gives tick 12 and "new-game"; any
    // further spaces stay in the rest for the caller to judge.
    const std::size_t space = text.find(' ');
    if (space == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<std::uint64_t> tick = Number(text.substr(0, space), MaxRecordedTick);
    if (!tick) {
        return std::nullopt;
    }
    // The cast loses nothing, since Number allowed at most MaxRecordedTick, which fits in 32 bits.
    return std::pair{static_cast<std::uint32_t>(*tick), text.substr(space + 1)};
}

RecordingRead Refused(std::string error) {
    return {std::nullopt, std::move(error)};
}

std::string TooLargeText() {
    return "the recording is too large to be one (more than " +
           std::to_string(MaxRecordingBytes / (1024 * 1024)) + " MiB)";
}

std::string AtLine(std::size_t number, std::string_view what) {
    return "line " + std::to_string(number) + " " + std::string(what);
}

}  // namespace

std::string RecordingText(const PlayRecording& recording) {
    // A run with seed 42, a left turn after 3 steps and a game over on step 90 at length 7 gives
    // the first-word line, "seed 42", the name line, "at 3 left", "over 90 7" and "end".
    std::string text = std::string(FirstWord) + " " + std::to_string(RecordingFormat) + "\n";
    text += "seed " + std::to_string(recording.seed) + "\n";
    // An empty name writes "name " with a trailing space; the reader also takes a bare "name" line
    // as the empty name.
    text += "name " + EscapedName(recording.name) + "\n";
    for (const RecordedEvent& event : recording.events) {
        if (event.kind == RecordedEvent::Kind::Command) {
            text += "at " + std::to_string(event.tick) + " " + std::string(WordFor(event.command));
        } else {
            text += "over " + std::to_string(event.tick) + " " + std::to_string(event.length);
        }
        text += "\n";
    }
    text += "end\n";
    return text;
}

RecordingRead ReadRecording(std::string_view bytes) {
    // The size is checked before decoding, so oversized input costs no conversion.
    if (bytes.size() > MaxRecordingBytes) {
        return Refused(TooLargeText());
    }
    // Read as the score file is: an editor may have saved it in UTF-16 or put a UTF-8 mark
    // before it.
    const std::string decoded = DecodeIniFile(std::string(bytes)).text;
    std::string_view text = decoded;
    if (text.starts_with(Utf8Mark)) {
        text.remove_prefix(Utf8Mark.size());
    }
    // This is checked after the mark is removed, so a file holding only a mark counts as empty.
    if (text.empty()) {
        return Refused("the recording is empty");
    }

    // Lines end in LF; a CR before it, from a copy that went through a Windows editor, is let be,
    // and so is a last line without its break, as an editor may leave it.
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < text.size();) {
        // find gives npos when no break is left; min turns that into the text's end, so a last
        // line without its break is still taken.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (line.size() > MaxLineBytes) {
            // lines.size() + 1 is this line's number counted from 1, since the line is not in the
            // list yet.
            return Refused(AtLine(lines.size() + 1, "is too long for a recording"));
        }
        lines.push_back(line);
        // After a final line break, start equals the size and no empty line is added, so "a\nb\n"
        // gives two lines, not three.
        start = end + 1;
    }
    // A last line that fails without its break was most likely cut short there.
    const bool lastLineUnfinished = text.back() != '\n';
    auto refusedAt = [&](std::size_t number, std::string_view what) {
        std::string error = AtLine(number, what);
        // Only the last line's error carries the note, and only when the text lacked its final
        // break.
        if (lastLineUnfinished && number == lines.size()) {
            error += " (it is the last line and unfinished: the recording is cut short)";
        }
        return Refused(std::move(error));
    };

    // lines is never empty here, because text that is not empty always gives at least one line.
    const std::optional<std::string_view> format = After(lines[0], FirstWord);
    if (!format) {
        return Refused("this is not a Glimmertail recording");
    }
    // Values up to a billion read as a version, so a later format can be told apart from a garbled
    // one; zero is refused.
    const std::optional<std::uint64_t> version = Number(*format, 1'000'000'000);
    if (!version || *version == 0) {
        return Refused("the recording's format is garbled: '" + std::string(*format) + "'");
    }
    // With RecordingFormat at 1 and zero refused, only version 1 gets past this check.
    if (*version > static_cast<std::uint64_t>(RecordingFormat)) {
        return Refused("the recording was made by a later version of Glimmertail (format " +
                       std::to_string(*version) + "); this one plays format " +
                       std::to_string(RecordingFormat));
    }

    PlayRecording recording;
    if (lines.size() < 2) {
        return Refused("the recording is cut short (it has no seed)");
    }
    const std::optional<std::string_view> seedText = After(lines[1], "seed");
    const std::optional<std::uint64_t> seed =
        seedText ? Number(*seedText, 0xFFFF'FFFFu) : std::nullopt;
    if (!seed) {
        return refusedAt(2, "is not the recording's seed");
    }
    recording.seed = static_cast<std::uint32_t>(*seed);
    if (lines.size() < 3) {
        return Refused("the recording is cut short (it has no name)");
    }
    std::optional<std::string> name;
    // A bare "name" line, which After refuses for lacking a space, stands for the empty name.
    if (lines[2] != "name") {
        const std::optional<std::string_view> nameText = After(lines[2], "name");
        name = nameText ? UnescapedName(*nameText) : std::nullopt;
    } else {
        name = std::string();
    }
    if (!name) {
        return refusedAt(3, "is not the player's name");
    }
    recording.name = std::move(*name);

    std::uint32_t lastTick = 0;
    std::optional<std::uint32_t> lastGameOver;
    bool ended = false;
    for (std::size_t i = 3; i < lines.size(); ++i) {
        const std::size_t number = i + 1;
        const std::string_view line = lines[i];
        // Any line after "end" is refused, even an empty one left by an extra line break.
        if (ended) {
            return refusedAt(number, "follows the recording's end");
        }
        if (line == "end") {
            ended = true;
            continue;
        }
        RecordedEvent event;
        std::optional<std::pair<std::uint32_t, std::string_view>> parts;
        // Each branch that passes leaves parts set, so parts->first below is always there.
        if (const auto command = After(line, "at")) {
            parts = TickAndRest(*command);
            const std::optional<Command> given = parts ? CommandFor(parts->second) : std::nullopt;
            if (!given) {
                return refusedAt(number, "is not a command of the game");
            }
            event.kind = RecordedEvent::Kind::Command;
            event.command = *given;
        } else if (const auto over = After(line, "over")) {
            parts = TickAndRest(*over);
            const std::optional<std::uint64_t> length =
                parts ? Number(parts->second, static_cast<std::uint64_t>(FieldCells))
                      : std::nullopt;
            // Game overs must strictly advance: "over 50" followed by "over 50" is refused, while
            // a command at step 50 after "over 50" passes the tick check below. Each length must
            // be 1 to FieldCells.
            if (!length || *length == 0 || (lastGameOver && parts->first <= *lastGameOver)) {
                return refusedAt(number, "is not a game over of this game");
            }
            event.kind = RecordedEvent::Kind::GameOver;
            event.length = static_cast<std::int32_t>(*length);
            lastGameOver = parts->first;
        } else {
            return refusedAt(number, "is not an event of a recording");
        }
        event.tick = parts->first;
        // Equal ticks pass, so several commands on one step keep their order.
        if (event.tick < lastTick) {
            return refusedAt(number, "goes back in time");
        }
        lastTick = event.tick;
        recording.events.push_back(event);
    }
    if (!ended) {
        return Refused("the recording is cut short (it has no end)");
    }
    // A recording holding only its header and "end", with no game over, is refused here.
    if (!lastGameOver) {
        return Refused("the recording holds no finished game");
    }
    // events is not empty here, since lastGameOver was set by one of them.
    if (recording.events.back().kind != RecordedEvent::Kind::GameOver) {
        return Refused("the recording has commands after its last game over");
    }
    return {std::move(recording), {}};
}

RecordingRead ReadRecordingFile(const std::string& path) {
    std::string bytes;
    // A file larger than any recording is refused by its size, before it is read.
    switch (ReadWholeFile(path, bytes, MaxRecordingBytes)) {
        case ReadOutcome::Read:
            break;
        case ReadOutcome::Missing:
            return Refused(path + ": no such file");
        case ReadOutcome::Unreadable:
            return Refused(path + ": the file cannot be read");
        case ReadOutcome::NotRegularFile:
            return Refused(path + ": it is not a regular file");
        case ReadOutcome::TooLarge:
            return Refused(path + ": " + TooLargeText());
    }
    RecordingRead read = ReadRecording(bytes);
    if (!read.recording) {
        // The path is added only on failure, so a good read keeps an empty error.
        read.error = path + ": " + read.error;
    }
    return read;
}

}  // namespace glimmertail
