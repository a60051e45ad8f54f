#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "session/Command.h"

namespace glimmertail {

// The version of the recording's text that this game writes and reads.
inline constexpr int RecordingFormat = 1;
// Far more than hours of frantic play; anything bigger is not a recording of this game.
inline constexpr std::size_t MaxRecordingBytes = 8 * 1024 * 1024;
inline constexpr std::uint32_t MaxRecordedTick = 2'000'000'000;

// One line of a run: a command given after `tick` steps of play, or a game that ended on step
// `tick` at `length`.
struct RecordedEvent {
    enum class Kind { Command, GameOver };

    Kind kind = Kind::Command;
    std::uint32_t tick = 0;
    Command command = Command::SteerUp;  // a command's
    std::int32_t length = 0;             // a game over's

    bool operator==(const RecordedEvent&) const = default;
};

// A run of the game as it was played: enough to play it again step for step.
struct PlayRecording {
    std::uint32_t seed = 0;
    std::string name;
    std::vector<RecordedEvent> events;

    bool operator==(const PlayRecording&) const = default;
};

// The recording as the text kept in its file (see the manual page): one event a line.
std::string RecordingText(const PlayRecording& recording);

// A recording read back, or what is wrong with the text.
struct RecordingRead {
    std::optional<PlayRecording> recording;
    std::string error;
};

// Reads a recording strictly: anything cut short, garbled, empty, too large, of a later format,
// with no finished game or with commands after its last game over is refused with a message.
RecordingRead ReadRecording(std::string_view text);
// The same for the file at path (UTF-8 on Windows); the message names the file.
RecordingRead ReadRecordingFile(const std::string& path);

}  // namespace glimmertail
