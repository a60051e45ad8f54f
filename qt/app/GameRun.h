#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "session/PlayRecording.h"

namespace glimmertail {

// The program's run, from the name prompt to the end, in a QApplication made by the caller;
// returns the program's exit status. The run ends when the window is closed, and also on
// SIGTERM, SIGHUP or SIGINT or at the desktop session's end, which end it the same way: the
// table is saved once, every dialog closes, and the status is 0. A request to end that comes
// while the name prompt is up ends the program before the game begins, leaving the score file
// as it was. With a record path, the run is kept in that recording file.
int RunGame(const std::string& scoreFilePath, std::uint32_t randomSeed,
            const std::optional<std::string>& recordPath = std::nullopt);
// A recorded run played back in the window, ending as the run above does; no score file is read
// or written. With a last step, the replay holds still after it.
int RunReplay(PlayRecording recording, std::optional<std::uint32_t> lastStep = std::nullopt);

}  // namespace glimmertail
