#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/Grid.h"
#include "session/Command.h"
#include "session/PlayRecording.h"

namespace glimmertail {

// A short fingerprint of a board (FNV-1a over its cells, column first), the same on every
// system, and its 16 hexadecimal digits.
std::uint64_t BoardDigest(const Grid& board);
std::string DigestText(std::uint64_t digest);

// How a replayed game ended.
struct ReplayedGame {
    std::int32_t length = 0;
    std::uint64_t boardDigest = 0;
};

// A recording played back: hands out its commands when they are due and checks each game over
// against it. When the game goes another way than the recording, the replay stops with a fault.
class Replay {
  public:
    explicit Replay(PlayRecording recording);

    const PlayRecording& Recording() const { return recording_; }
    // The next command given after `ticks` steps, if one is due now; it is taken.
    std::optional<Command> TakeCommandDue(std::uint32_t ticks);
    // Step `ticks` was played; the game ended on it at `endedAt`, or went on.
    void Stepped(std::uint32_t ticks, std::optional<std::int32_t> endedAt, const Grid& board);
    // The clock has stopped after `ticks` steps with events still to come.
    void Stalled(std::uint32_t ticks);

    // Every game of the recording has ended as recorded.
    bool Done() const { return !fault_ && next_ == recording_.events.size(); }
    const std::optional<std::string>& Fault() const { return fault_; }
    const std::vector<ReplayedGame>& Games() const { return games_; }

  private:
    const RecordedEvent* Next() const;
    void Diverged(std::uint32_t ticks, const std::string& what);

    PlayRecording recording_;
    std::size_t next_ = 0;
    std::vector<ReplayedGame> games_;
    std::optional<std::string> fault_;
};

}  // namespace glimmertail
