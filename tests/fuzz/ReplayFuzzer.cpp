// Feeds any bytes to the recording reader, and plays back whatever it accepts. Nothing may crash,
// misbehave or take long; a recording it accepts must write back to text that reads as the same
// recording, and its playback must end, by finishing or by a fault, with no more games than it
// records.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "session/PlayRecording.h"
#include "session/ReplayCheck.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "recording reader broken: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace glimmertail;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const RecordingRead read = ReadRecording(bytes);
    if (!read.recording) {
        if (read.error.empty()) {
            Fail("a refusal without a message");
        }
        return 0;
    }
    const RecordingRead again = ReadRecording(RecordingText(*read.recording));
    if (!again.recording || !(*again.recording == *read.recording)) {
        Fail("a recording read back differently once written");
    }
    std::size_t games = 0;
    for (const RecordedEvent& event : read.recording->events) {
        games += event.kind == RecordedEvent::Kind::GameOver ? 1 : 0;
    }
    const ReplayCheck check = CheckReplay(*read.recording);
    if (check.lines.size() > games || (!check.fault && check.lines.size() != games)) {
        Fail("the playback ended with other games than recorded");
    }
    return 0;
}
