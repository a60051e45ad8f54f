/*
 * Plays a recording back against a live game: the session takes the commands due at each step and
 * reports each step played, while one cursor walks the recorded events and each matching game over
 * is noted with its length and board digest. The first divergence sets a fault, and from then on
 * no method moves the cursor or adds a game.
 */
#include "session/Replay.h"

#include <utility>

namespace glimmertail {

std::uint64_t BoardDigest(const Grid& board) {
    std::uint64_t digest = 0xcbf29ce484222325u;
    for (int column = 1; column <= FieldColumns; ++column) {
        for (int row = 1; row <= FieldRows; ++row) {
            const auto cell = static_cast<std::uint32_t>(board.At(column, row));
            // Each cell goes in as four bytes, lowest first, so the digest does not depend on the
            // machine's byte order.
            for (int shift = 0; shift < 32; shift += 8) {
                digest ^= (cell >> shift) & 0xFFu;
                digest *= 0x100000001b3u;
            }
        }
    }
    return digest;
}

std::string DigestText(std::uint64_t digest) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string text(16, '0');
    // Filled from the right, lowest four bits first, so the text reads most significant digit
    // first: 0x1f gives "000000000000001f".
    for (int i = 15; i >= 0; --i) {
        text[static_cast<std::size_t>(i)] = Hex[digest & 0xFu];
        digest >>= 4;
    }
    return text;
}

Replay::Replay(PlayRecording recording) : recording_(std::move(recording)) {}

const RecordedEvent* Replay::Next() const {
    return next_ < recording_.events.size() ? &recording_.events[next_] : nullptr;
}

std::optional<Command> Replay::TakeCommandDue(std::uint32_t ticks) {
    const RecordedEvent* next = Next();
    // A game over still pending at this step blocks the commands recorded after it until Stepped
    // takes it.
    if (fault_ || next == nullptr || next->kind != RecordedEvent::Kind::Command ||
        next->tick != ticks) {
        return std::nullopt;
    }
    ++next_;
    return next->command;
}

void Replay::Stepped(std::uint32_t ticks, std::optional<std::int32_t> endedAt, const Grid& board) {
    if (fault_) {
        return;
    }
    const RecordedEvent* next = Next();
    const bool overDue = next != nullptr && next->kind == RecordedEvent::Kind::GameOver;
    // The checks run in this order and the first match wins: a game over recorded at tick 40 with
    // length 7 is taken only when step 40 ends the game at length 7.
    if (next != nullptr && next->tick < ticks) {
        Diverged(ticks, "a recorded event was passed by");
    } else if (endedAt && !(overDue && next->tick == ticks)) {
        Diverged(ticks, "the game ended where the recording plays on");
    } else if (endedAt && *endedAt != next->length) {
        Diverged(ticks, "the game ended at length " + std::to_string(*endedAt) +
                            " where the recording has " + std::to_string(next->length));
    } else if (!endedAt && overDue && next->tick == ticks) {
        Diverged(ticks, "the game played on where the recording ends it");
    } else if (endedAt) {
        games_.push_back({*endedAt, BoardDigest(board)});
        ++next_;
    }
}

void Replay::Stalled(std::uint32_t ticks) {
    if (!fault_ && Next() != nullptr) {
        Diverged(ticks, "the game stopped where the recording plays on");
    }
}

void Replay::Diverged(std::uint32_t ticks, const std::string& what) {
    fault_ = "The recording does not play back on this game: at step " + std::to_string(ticks) +
             ", " + what + ".";
}

}  // namespace glimmertail
