/*
 * Reads a recording for replay and, when asked, checks it without a window, filling in the exit
 * status and the text for both output streams rather than printing them.
 */
#include "presentation/ReplayStart.h"

#include <utility>

#include "session/ReplayCheck.h"

namespace glimmertail {

ReplayStart StartReplay(const std::string& path, bool check) {
    ReplayStart start;
    RecordingRead read = ReadRecordingFile(path);
    if (!read.recording) {
        start.exitStatus = BadRecordingStatus;
        start.errors = "glimmertail: cannot replay " + read.error + "\n";
        return start;
    }
    // Without a check, the run goes on: exitStatus stays empty and the recording moves out for the
    // window.
    if (!check) {
        start.recording = std::move(read.recording);
        return start;
    }
    const ReplayCheck result = CheckReplay(std::move(*read.recording));
    for (const std::string& line : result.lines) {
        start.output += line + "\n";
    }
    if (result.fault) {
        start.errors = "glimmertail: " + path + ": " + *result.fault + "\n";
        start.exitStatus = BadRecordingStatus;
    } else {
        start.exitStatus = 0;
    }
    return start;
}

}  // namespace glimmertail
