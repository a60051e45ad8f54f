#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/Grid.h"
#include "game/RandomSource.h"
#include "game/SnakeGame.h"
#include "scores/ScoreKeeper.h"
#include "session/Command.h"
#include "session/DesktopEvent.h"
#include "session/FrontEnd.h"
#include "session/PlayRecorder.h"
#include "session/PlayRecording.h"
#include "session/Replay.h"
#include "session/Results.h"
#include "session/SessionClock.h"

namespace glimmertail {

inline constexpr int StartCandles = 5;  // lit at the start of a run, not at each new game

// How the program ends. Either way, results that the way out cannot save are kept for the next
// start, and the player is told so (or that even that failed, and they are lost).
enum class Ending {
    Closed,      // by the player, who reads what the front-end shows
    SessionEnd,  // by the desktop's session ending or a signal, with no one to read a box and a
                 // few seconds in all: the save waits less for another copy's
};

// One run of the game, as its window plays it: the game, the Top 10, the dice and the clock.
// Its front-end hands it the player's commands and the clock's ticks, and draws what it is told.
class PlaySession {
  public:
    // The scores were read, and the player named, before the session begins.
    PlaySession(FrontEnd& frontEnd, ScoreKeeper scores, std::uint32_t randomSeed);
    // A recorded run played back: its commands come from the recording, not the player, and it
    // has no score file. It stops at the recording's last game over, or holds still once
    // `lastStep` steps are played, as they left the field, for a look at one moment of it.
    PlaySession(FrontEnd& frontEnd, PlayRecording recording,
                std::optional<std::uint32_t> lastStep = std::nullopt);

    // Keeps this run in a recording file from now on, before the player's first command. A file
    // that cannot be written is told, and the run goes on unrecorded. Not for a replay.
    void RecordTo(std::string path);

    // The start of play: a new game with five candles lit, the clock running. Results that the
    // last run kept because it could not save them are saved first, and the player is told.
    void Start();
    // One step of play: the snake moves, the board is composed, the changed cells are repainted
    // and the title follows. A fatal step enters the result, saves the table, then tells what
    // went wrong with the save or the recording, and shows the Top 10 before it returns. In a
    // replay the commands due are played after the step.
    void Tick();
    // The player's command. A replay takes its commands from the recording only; the player's
    // Pause holds it, and takes it on again, while it has not ended.
    void Do(Command command);
    // What the desktop told about the player's view of the game; CommandFor decides what it does.
    void Notice(DesktopEvent event);

    // The way out, however the program ends: the clock stops and the table is saved, without the
    // game in progress. Results the save cannot write (it failed, or another copy held the lock
    // all the wait long) are kept for the next start. Runs once; later calls do nothing. Gives
    // what the player must be told: why the save failed and whether the results are kept, or
    // what a save that succeeded could not keep.
    std::optional<std::string> Finish(Ending ending = Ending::Closed);
    bool Finished() const { return finished_; }

    // What the front-end draws: the board as last composed, and the title line.
    const Grid& Board() const { return game_.Board(); }
    std::string Title() const;
    // The front-end has drawn some of the field from Board(). When that board is not the one it
    // was last told about, the screen may now show two boards at once: the next repaint is whole.
    void FieldPainted();

    // The player's game, or the replay, stands still until Pause takes it on: not over, not
    // ended. The front-ends show it on the Pause item (PauseItemLabel).
    bool Paused() const { return paused_; }
    // A replay has played to its end: its last game over, the step it was told to stop at, or a
    // step where the game went another way than the recording.
    bool ReplayEnded() const;
    // Whether there is a Top 10 to show: a replay keeps none.
    bool KeepsTop10() const { return !replay_; }

    const HighScoreTable& Table() const { return results_->Table(); }
    // The replay this session plays, or none for a game played.
    const Replay* Replaying() const { return replay_ ? &*replay_ : nullptr; }

    // For tests and the bench, which lay out positions and set the clock as a player would.
    SnakeGame& Game() { return game_; }
    const SnakeGame& Game() const { return game_; }
    GameClock& Clock() { return clock_; }

  private:
    void SaveCarriedResults();
    void TellSaved(const SaveReport& report);
    void Apply(Command command);
    void GameOver();
    void PlayDueCommands();
    void ReportChanges();

    FrontEnd& frontEnd_;
    std::unique_ptr<Results> results_;
    SessionClock clock_;
    std::uint32_t seed_;
    SeededRandom dice_;
    SnakeGame game_;
    std::optional<Replay> replay_;
    std::optional<std::uint32_t> lastReplayedStep_;
    std::optional<PlayRecorder> recorder_;
    std::uint32_t ticks_ = 0;                  // steps played since the start
    std::optional<std::int32_t> endedOnTick_;  // the length, when this step ended the game
    Grid reported_;                            // the board the front-end was last told to draw
    bool reportedKnown_ = false;
    bool finished_ = false;
    bool paused_ = false;
};

}  // namespace glimmertail
