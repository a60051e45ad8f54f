#pragma once

#include <optional>
#include <string>
#include <vector>

#include "session/PlayRecording.h"

namespace glimmertail {

// A recording played back with no window, as fast as it goes: a line for each game, its length
// and the digest of its last board, or the fault when it does not play back as recorded.
struct ReplayCheck {
    std::vector<std::string> lines;
    std::optional<std::string> fault;
};

ReplayCheck CheckReplay(PlayRecording recording);

}  // namespace glimmertail
