#pragma once

#include <optional>
#include <string>

#include "session/PlayRecording.h"

namespace glimmertail {

inline constexpr int BadRecordingStatus = 1;

// What a run asked to replay a recording does before any window, the same on every desktop: the
// recording is read, and checked without a window when asked. Nothing here reads or writes the
// score file.
struct ReplayStart {
    // Set when the run ends here: a bad recording (status 1), or a check done (0) or failed (1).
    std::optional<int> exitStatus;
    std::string output;  // for standard output
    std::string errors;  // for standard error
    // The recording to play in the window, when the run goes on.
    std::optional<PlayRecording> recording;
};

ReplayStart StartReplay(const std::string& path, bool check);

}  // namespace glimmertail
