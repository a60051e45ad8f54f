/*
 * Turns the program's arguments into a CommandLine: either a message to print with an exit status,
 * or the settings for a run. ReadCommandLine walks the arguments once. It looks each option name
 * up with Find, among the game's own options first and then the desktop's. It takes a value from
 * after '=' or from the next argument, and only after the walk checks how the options combine. An
 * unknown option or a missing value stops the walk at once, but a request for help or version is
 * answered before any combination check. HelpText builds the usage text from the same GameOptions
 * table the parser reads, so both know the same options.
 */
#include "presentation/CommandLine.h"

#include <algorithm>
#include <limits>

#include "session/Digits.h"

namespace glimmertail {
namespace {

// Names the program in every error and version message, and in the usage line when the argument
// list is empty.
constexpr std::string_view ProgramName = "glimmertail";
#ifdef _WIN32
// Windows' own programs answer /? with their help; Windows players type it.
constexpr std::string_view WindowsHelpSwitch = "/?";
#endif
constexpr std::string_view Description =
    "Steer the bear-faced snake, eat the lit candles, keep your place in the Top 10.\n";

// Desktop marks an option of the desktop toolkit: it is accepted and its value skipped, but
// nothing of it is kept. Unknown is what Find gives when no name matches.
enum class Option { Help, HelpAll, Version, Seed, Record, Replay, Check, Until, Desktop, Unknown };

// One of the game's own options: what the parser accepts and what the help says of it.
struct GameOption {
    Option option;
    std::string_view letter;     // its one-letter name, or none
    std::string_view name;       // its full name
    std::string_view valueName;  // how the help names its value; none when it takes no value
    std::string_view help;       // lines of the help, split with '\n'
};

// In the order the help lists them, which is the toolkit's own parser's for help and help-all.
constexpr GameOption GameOptions[] = {
    {Option::Help, "h", "help", "", "Displays help on commandline options."},
    {Option::HelpAll, "", "help-all", "", "Displays help including the desktop's own options."},
    {Option::Version, "v", "version", "", "Displays version information."},
    {Option::Seed, "", "seed", "<number>",
     "Lay the candles from this seed (0 to 4294967295), so a game\ncan be played again exactly."},
    {Option::Record, "", "record", "<file>",
     "Keep this run in a recording file, up to its last game over\n(to send with a bug report)."},
    {Option::Replay, "", "replay", "<file>",
     "Watch a recorded run again; no result goes into the Top 10."},
    {Option::Check, "", "check", "",
     "With --replay: play the recording without a window and print\neach game's length and a "
     "digest of its last board."},
    {Option::Until, "", "until", "<step>", "With --replay: hold the replay still after that step."},
};

// Where the help's descriptions start, past the options' names.
constexpr std::size_t HelpColumn = 19;

// Only a desktop with options of its own has a longer help to list them.
bool Offered(const GameOption& option, std::span<const DesktopOption> desktopOptions) {
    // The parser asks this too, so --help-all given when the desktop passes no options of its own
    // is an unknown option.
    return option.option != Option::HelpAll || !desktopOptions.empty();
}

// takesValue says whether the text after '=', or else the next argument, belongs to the option.
struct Found {
    Option option = Option::Unknown;
    bool takesValue = false;
};

// Game options are searched before desktop ones, so a desktop option sharing a game option's name
// or letter is never reached. Letters and full names match whatever the number of dashes: -seed
// and --h both match.
Found Find(std::string_view name, std::span<const DesktopOption> desktopOptions) {
    // -? asks for help too, as it does of many programs; the help does not list it.
    if (name == "?") {
        return {Option::Help, false};
    }
    for (const GameOption& game : GameOptions) {
        if (Offered(game, desktopOptions) &&
            (name == game.name || (!game.letter.empty() && name == game.letter))) {
            return {game.option, !game.valueName.empty()};
        }
    }
    for (const DesktopOption& desktop : desktopOptions) {
        if (name == desktop.name) {
            return {Option::Desktop, desktop.takesValue};
        }
    }
    // No name matched: Option::Unknown, which ReadCommandLine reports as a mistake.
    return {};
}

// "  -h, --help       Displays help..." and the rest of its lines under the first's description.
std::string HelpLines(const GameOption& option) {
    std::string line = "  ";
    if (!option.letter.empty()) {
        line.append("-").append(option.letter).append(", ");
    }
    line.append("--").append(option.name);
#ifdef _WIN32
    if (option.option == Option::Help) {
        line.append(", ").append(WindowsHelpSwitch);
    }
#endif
    if (!option.valueName.empty()) {
        line.append(" ").append(option.valueName);
    }
    // Pads to the description column, or by two spaces when the name reaches it. "  -h, --help" is
    // 12 characters and gets 7 spaces; "  --seed <number>" is 17 and gets just 2, also ending at
    // 19.
    line.append(line.size() + 2 < HelpColumn ? HelpColumn - line.size() : 2, ' ');
    for (const char c : option.help) {
        line += c;
        // A line break in the help starts the next line under the description column rather than
        // at the left edge.
        if (c == '\n') {
            line.append(HelpColumn, ' ');
        }
    }
    return line + "\n";
}

// withDesktopOptions adds the desktop's options, as --help-all asks; plain help and the help after
// every mistake leave them out.
std::string HelpText(std::string_view program, std::span<const DesktopOption> desktopOptions,
                     bool withDesktopOptions) {
    std::string text = "Usage: " + std::string(program) + " [options]\n";
    text += Description;
    text += "\nOptions:\n";
    for (const GameOption& option : GameOptions) {
        if (Offered(option, desktopOptions)) {
            text += HelpLines(option);
        }
    }
    if (withDesktopOptions) {
        text += "\nThe desktop's own options, let through:\n";
        for (const DesktopOption& desktop : desktopOptions) {
            // Desktop options are listed with one dash, though the parser takes one or two.
            text +=
                "  -" + std::string(desktop.name) + (desktop.takesValue ? " <value>" : "") + "\n";
        }
    }
    return text;
}

// The same six characters std::isspace finds in the C locale.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// A whole number from 0 to 2^32 - 1, blanks around it and a plus sign allowed: a seed or a step.
std::optional<std::uint32_t> ReadSeed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    // Only one plus sign is dropped, after the blanks: " +12 " leaves "12" for DigitsValue, and
    // "++12" leaves "+12".
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    const std::optional<std::uint64_t> value =
        DigitsValue(text, std::numeric_limits<std::uint32_t>::max());
    if (!value) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(*value);
}

// Every usage mistake has this form: the program's name, the complaint, a blank line, then the
// short help, marked as an error with the mistake exit status.
CommandLine Mistake(std::string_view what, const std::string& help) {
    CommandLine result;
    result.exitStatus = CommandLineMistake;
    result.messageIsError = true;
    result.message = std::string(ProgramName) + ": " + std::string(what) + "\n\n" + help;
    return result;
}

}  // namespace

CommandLine ReadCommandLine(const std::vector<std::string>& arguments, std::string_view version,
                            std::span<const DesktopOption> desktopOptions) {
    const std::string_view program = arguments.empty() ? ProgramName : arguments.front();
    // Built once before the walk, since any mistake found below appends it.
    const std::string help = HelpText(program, desktopOptions, false);

    bool helpAsked = false;
    bool helpAllAsked = false;
    bool versionAsked = false;
    std::optional<std::string> seedText;
    std::optional<std::string> recordPath;
    std::optional<std::string> replayPath;
    bool check = false;
    std::optional<std::string> untilText;
    // Only the first plain argument is kept, and it is reported only after help and version have
    // had their turn.
    std::optional<std::string> stray;
    bool optionsEnded = false;
    // Argument 0 is the program itself.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
#ifdef _WIN32
        // /? is taken as help only before --; after it, it is a plain argument.
        if (!optionsEnded && argument == WindowsHelpSwitch) {
            helpAsked = true;
            continue;
        }
#endif
        // A lone "-", an empty argument and everything after -- are plain arguments, not options.
        if (optionsEnded || argument.size() < 2 || argument.front() != '-') {
            if (!stray) {
                stray = argument;
            }
            continue;
        }
        // -- itself is dropped, and every later argument is plain even when it starts with a dash.
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // One or two leading dashes are stripped, so "---seed" leaves "-seed", which matches
        // nothing.
        const std::string_view word =
            std::string_view(argument).substr(argument.starts_with("--") ? 2 : 1);
        // "--seed=7" gives name "seed" and value "7"; "--seed=" gives an empty value.
        const std::size_t equals = word.find('=');
        const std::string_view name = word.substr(0, equals);
        const Found found = Find(name, desktopOptions);
        // The walk stops at the first unknown option, even when help was asked for before it.
        if (found.option == Option::Unknown) {
            return Mistake("Unknown option '" + std::string(name) + "'.", help);
        }
        std::optional<std::string> value;
        if (equals != std::string_view::npos) {
            if (!found.takesValue) {
                // The message quotes the argument, dashes included, up to its '=': "--help=x" is
                // named "--help".
                return Mistake("Unexpected value after '" +
                                   std::string(argument.substr(0, argument.find('='))) + "'.",
                               help);
            }
            value = std::string(word.substr(equals + 1));
        } else if (found.takesValue) {
            if (i + 1 >= arguments.size()) {
                return Mistake("Missing value after '" + argument + "'.", help);
            }
            // The next argument is taken whole, even when it starts with a dash: "--seed --help"
            // makes "--help" the seed text.
            value = arguments[++i];
        }
        switch (found.option) {
            case Option::Help:
                helpAsked = true;
                break;
            case Option::HelpAll:
                helpAllAsked = true;
                break;
            case Option::Version:
                versionAsked = true;
                break;
            // A repeated option keeps its last value, here and for the other options that take
            // one.
            case Option::Seed:
                seedText = value;
                break;
            case Option::Record:
                recordPath = value;
                break;
            case Option::Replay:
                replayPath = value;
                break;
            case Option::Check:
                check = true;
                break;
            case Option::Until:
                untilText = value;
                break;
            // The value of a desktop option has already been consumed above, so it is never read
            // as a stray argument.
            case Option::Desktop:
            case Option::Unknown:
                break;
        }
    }

    CommandLine result;
    // Version is answered before help when both are asked, with exit status 0. helpAllAsked picks
    // the longer help even when plain help was asked too.
    if (versionAsked || helpAsked || helpAllAsked) {
        result.exitStatus = 0;
        result.message = versionAsked ? std::string(ProgramName) + " " + std::string(version) + "\n"
                                      : HelpText(program, desktopOptions, helpAllAsked);
        return result;
    }
    if (stray) {
        return Mistake("unexpected argument '" + *stray + "'", help);
    }
    // A replay plays what was recorded, with the recording's own seed.
    if (replayPath && recordPath) {
        return Mistake("--record and --replay cannot be used together.", help);
    }
    if (replayPath && seedText) {
        return Mistake("--seed cannot be used with --replay: the recording has its seed.", help);
    }
    if (check && !replayPath) {
        return Mistake("--check needs --replay <file>.", help);
    }
    // --until is refused both without a replay and alongside --check.
    if (untilText && (!replayPath || check)) {
        return Mistake("--until needs --replay <file>, without --check.", help);
    }
    if (untilText) {
        // The step is read by the same rules as the seed: blanks and one plus sign allowed.
        result.replayUntil = ReadSeed(*untilText);
        if (!result.replayUntil) {
            return Mistake("--until takes a step from 0 to 4294967295, not '" + *untilText + "'.",
                           help);
        }
    }
    // An empty file name, as from "--record=" or an empty next argument, is refused for either
    // path.
    for (const std::optional<std::string>* path : {&recordPath, &replayPath}) {
        if (*path && (*path)->empty()) {
            return Mistake("The file name after --record or --replay is empty.", help);
        }
    }
    // From here the result carries the settings, even when the seed below turns out bad.
    result.recordPath = recordPath;
    result.replayPath = replayPath;
    result.checkReplay = check;
    if (seedText) {
        result.seed = ReadSeed(*seedText);
        if (!result.seed) {
            // A bad seed still fails with the mistake status, but its message is a single line
            // with no help after it, and result.seed stays empty.
            result.exitStatus = CommandLineMistake;
            result.messageIsError = true;
            result.message = std::string(ProgramName) +
                             ": the seed must be a whole number from 0 to 4294967295, not '" +
                             *seedText + "'\n";
        }
    }
    return result;
}

}  // namespace glimmertail
