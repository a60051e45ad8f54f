#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace glimmertail {

// An option of the desktop's own that the game lets through untouched (Qt's -platform, -style
// and the rest): accepted, left for the toolkit, and listed only by --help-all.
struct DesktopOption {
    std::string_view name;
    bool takesValue = false;
};

// What the command line asks of this run.
struct CommandLine {
    // Set when the run ends here (help or version asked for, or a bad command line): the status
    // to exit with, after showing the message.
    std::optional<int> exitStatus;
    // What to tell the player before ending: the help, the version or the mistake with the help.
    std::string message;
    bool messageIsError = false;
    // The dice's seed, for a game that can be played again candle for candle.
    std::optional<std::uint32_t> seed;
    // The file to keep this run in, step by step.
    std::optional<std::string> recordPath;
    // The recording to play back instead of a game; with checkReplay, played with no window.
    std::optional<std::string> replayPath;
    bool checkReplay = false;
    // The step after which a replay in the window holds still.
    std::optional<std::uint32_t> replayUntil;
};

inline constexpr int CommandLineMistake = 2;  // as command-line tools exit for a bad command line

// Reads the command line, the program's name first: --seed N, --record FILE, --replay FILE with
// --check or --until STEP, --help (-h, -?, and /? on Windows), --version (-v).
// Options may start with one dash or two and take their value after "=" or as the next argument;
// "--" ends the options. The desktop's own options are let through.
CommandLine ReadCommandLine(const std::vector<std::string>& arguments, std::string_view version,
                            std::span<const DesktopOption> desktopOptions = {});

}  // namespace glimmertail
