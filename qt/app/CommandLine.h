#pragma once

#include <QStringList>

#include <cstdint>
#include <optional>

namespace glimmertail {

// What the command line asks of this run.
struct CommandLine {
    // Set when the run ends here (help or version printed, or a bad command line): the status
    // to exit with.
    std::optional<int> exitStatus;
    // The dice's seed, for a game that can be played again candle for candle.
    std::optional<std::uint32_t> seed;
};

// Reads the command line (program name first). Prints help, the version or the error itself.
// Qt's own options (-platform, -display, -style, ...) are let through for QApplication to take.
CommandLine ReadCommandLine(const QStringList& arguments);

}  // namespace glimmertail
