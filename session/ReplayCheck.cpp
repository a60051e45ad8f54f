#include "session/ReplayCheck.h"

#include <cstdint>
#include <utility>

#include "session/FrontEnd.h"
#include "session/PlaySession.h"

namespace glimmertail {
namespace {

// Nothing to draw on: it only follows whether the clock runs, and keeps the first fault.
class NoScreen final : public FrontEnd {
  public:
    void RunClock(std::uint32_t) override { running = true; }
    void StopClock() override { running = false; }
    void RepaintCells(const FieldChange&) override {}
    void SetTitle(const std::string&) override {}
    void ShowTop10AtGameOver() override {}
    void ShowMessage(MessageKind, const std::string& message) override {
        if (!error) {
            error = message;
        }
    }

    bool running = false;
    std::optional<std::string> error;
};

}  // namespace

ReplayCheck CheckReplay(PlayRecording recording) {
    NoScreen screen;
    PlaySession session(screen, std::move(recording));
    session.Start();
    const Replay& replay = *session.Replaying();
    // Each step either ends a game or passes a command's tick, and the recording is bounded, so
    // this ends; a clock stopped for good is a fault of its own.
    while (!replay.Done() && !replay.Fault() && screen.running) {
        session.Tick();
    }
    ReplayCheck check;
    if (replay.Fault()) {
        check.fault = *replay.Fault();
    } else if (!replay.Done()) {
        check.fault = "The recording does not play back on this game: its clock stopped.";
    }
    int number = 0;
    for (const ReplayedGame& game : replay.Games()) {
        check.lines.push_back("game " + std::to_string(++number) + ": length " +
                              std::to_string(game.length) + ", board " +
                              DigestText(game.boardDigest));
    }
    return check;
}

}  // namespace glimmertail
