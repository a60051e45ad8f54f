#include "session/PlaySession.h"

#include <exception>
#include <string_view>
#include <utility>

#include "game/SpeedFigure.h"
#include "game/SpeedKeys.h"
#include "session/UnexpectedError.h"

namespace glimmertail {
namespace {

constexpr std::string_view ReplayTitlePrefix = "Replay \xE2\x80\x93 ";
constexpr std::string_view EndedReplayTitlePrefix = "Replay ended \xE2\x80\x93 ";

}  // namespace

PlaySession::PlaySession(FrontEnd& frontEnd, ScoreKeeper scores, std::uint32_t randomSeed)
    : frontEnd_(frontEnd),
      results_(std::make_unique<ScoreFileResults>(std::move(scores))),
      clock_(frontEnd),
      seed_(randomSeed),
      dice_(randomSeed),
      game_(clock_, dice_, [this] { GameOver(); }) {}

PlaySession::PlaySession(FrontEnd& frontEnd, PlayRecording recording,
                         std::optional<std::uint32_t> lastStep)
    : frontEnd_(frontEnd),
      results_(std::make_unique<UnkeptResults>(recording.name)),
      clock_(frontEnd),
      seed_(recording.seed),
      dice_(recording.seed),
      game_(clock_, dice_, [this] { GameOver(); }),
      replay_(std::move(recording)),
      lastReplayedStep_(lastStep) {}

void PlaySession::RecordTo(std::string path) {
    if (replay_) {
        return;
    }
    recorder_.emplace(std::move(path), seed_, results_->Table().playerName);
    try {
        recorder_->Save();
    } catch (const std::exception& error) {
        recorder_.reset();
        frontEnd_.ShowError(error.what());
    }
}

void PlaySession::Start() {
    // Before the clock runs: no game goes on behind the message.
    SaveCarriedResults();
    game_.NewGame();
    for (int i = 0; i < StartCandles; ++i) {
        game_.PlaceCandle();
    }
    game_.ComposeBoard();
    PlayDueCommands();
}

void PlaySession::Tick() {
    ++ticks_;
    endedOnTick_.reset();
    game_.MoveSnake();
    game_.ComposeBoard();
    if (replay_) {
        replay_->Stepped(ticks_, endedOnTick_, game_.Board());
    }
    ReportChanges();
    // Every tick, not only when a cell changed: the speed keys change the title on their own.
    frontEnd_.SetTitle(Title());
    PlayDueCommands();
}

void PlaySession::Do(Command command) {
    if (replay_) {
        const bool holds = command == Command::TogglePause || command == Command::OutOfSight;
        if (holds && !ReplayEnded()) {
            Apply(command);
        }
        return;
    }
    if (recorder_) {
        recorder_->CommandGiven(ticks_, command);
    }
    Apply(command);
}

void PlaySession::Notice(DesktopEvent event) {
    if (const std::optional<Command> command = CommandFor(event)) {
        Do(*command);
    }
}

bool PlaySession::ReplayEnded() const {
    if (!replay_) {
        return false;
    }
    const bool atLastStep = lastReplayedStep_ && ticks_ >= *lastReplayedStep_;
    // Past its last event the replay plays on until the snake stops; a pause is not an end.
    const bool stopped = replay_->Done() && !clock_.Enabled() && !paused_;
    return replay_->Fault().has_value() || atLastStep || stopped;
}

void PlaySession::PlayDueCommands() {
    if (!replay_) {
        return;
    }
    if (lastReplayedStep_ && ticks_ >= *lastReplayedStep_) {
        clock_.SetEnabled(false);
        paused_ = false;
        return;
    }
    // Between two steps nothing but commands changes the game, so those given while the game
    // stood paused are played at once: a pause in a recording takes no time in its replay.
    while (const std::optional<Command> command = replay_->TakeCommandDue(ticks_)) {
        Apply(*command);
    }
    if (!replay_->Done() && !clock_.Enabled()) {
        replay_->Stalled(ticks_);
    }
    if (replay_->Fault()) {
        clock_.SetEnabled(false);
        paused_ = false;
        frontEnd_.SetTitle(Title());  // ended, which the title says
        frontEnd_.ShowError(*replay_->Fault());
    }
}

void PlaySession::Apply(Command command) {
    switch (command) {
        case Command::SteerLeft:
            game_.Steer(Heading::Left);
            break;
        case Command::SteerUp:
            game_.Steer(Heading::Up);
            break;
        case Command::SteerRight:
            game_.Steer(Heading::Right);
            break;
        case Command::SteerDown:
            game_.Steer(Heading::Down);
            break;
        case Command::Faster:
            clock_.SetInterval(FasterInterval(clock_.Interval()));
            break;
        case Command::Slower:
            clock_.SetInterval(SlowerInterval(clock_.Interval()));
            break;
        case Command::TogglePause:
            clock_.SetEnabled(!clock_.Enabled());
            paused_ = !clock_.Enabled();
            break;
        case Command::OutOfSight:
            // Nobody can steer a snake they cannot see. The player resumes with Pause.
            if (clock_.Enabled()) {
                clock_.SetEnabled(false);
                paused_ = true;
            }
            break;
        case Command::NewGame:
            // The game in progress is dropped without a result; the candles on the field stay.
            // The new snake shows at the next tick.
            game_.NewGame();
            game_.ComposeBoard();
            paused_ = false;
            break;
    }
}

std::optional<std::string> PlaySession::Finish(Ending ending) {
    if (finished_) {
        return std::nullopt;
    }
    finished_ = true;
    clock_.SetEnabled(false);
    const bool sessionEnds = ending == Ending::SessionEnd;
    std::string failure;
    try {
        return results_->Save(sessionEnds ? ScoreKeeper::SessionEndLockWait
                                          : ScoreKeeper::LockWait);
    } catch (const std::exception& error) {
        failure = error.what();
    } catch (...) {
        failure = UnexpectedError;
    }
    if (sessionEnds && results_->HasUnsavedResults()) {
        failure += results_->KeepUnsaved() ? "\nThe results are kept for the next start."
                                           : "\nThe results could not be kept either.";
    }
    return failure;
}

void PlaySession::SaveCarriedResults() {
    if (results_->CarriedResults().empty()) {
        return;
    }
    std::string message = "The last run of the game ended before it could save";
    for (std::size_t i = 0; i < results_->CarriedResults().size(); ++i) {
        const GameResult& result = results_->CarriedResults()[i];
        message += (i == 0 ? ": " : ", ") + result.name + " " + std::to_string(result.length);
    }
    message += ".\n";
    try {
        if (const std::optional<std::string> notice = results_->Save(ScoreKeeper::LockWait)) {
            message += *notice + "\n";
        }
        message += "They are saved in the Top 10 now.";
    } catch (const std::exception& error) {
        message += std::string(error.what()) +
                   "\nThey are kept, and saved with the next game over or when the game ends.";
    } catch (...) {
        message += std::string(UnexpectedError);
    }
    frontEnd_.ShowError(message);
}

std::string PlaySession::Title() const {
    const std::string_view prefix =
        !replay_ ? "" : (ReplayEnded() ? EndedReplayTitlePrefix : ReplayTitlePrefix);
    return std::string(prefix) + "LENGTH: " + std::to_string(game_.SnakeLength()) +
           "    SPEED: " + std::to_string(SpeedFigure(clock_.Interval())) + " mph";
}

void PlaySession::FieldPainted() {
    if (!(game_.Board() == reported_)) {
        reportedKnown_ = false;
    }
}

void PlaySession::GameOver() {
    endedOnTick_ = game_.SnakeLength();
    paused_ = false;
    if (replay_) {
        return;  // watched, not played: no result, no Top 10, and the replay goes on at once
    }
    if (recorder_) {
        try {
            recorder_->GameEnded(ticks_, game_.SnakeLength());
        } catch (const std::exception& error) {
            frontEnd_.ShowError(error.what());
        }
    }
    // The clock has stopped, so no tick arrives while the Top 10 is up.
    results_->EnterResult(game_.SnakeLength());
    // Kept at once: a crash or a lost display later cannot take this result away.
    try {
        if (const std::optional<std::string> notice = results_->Save(ScoreKeeper::LockWait)) {
            frontEnd_.ShowError(*notice);
        }
    } catch (const std::exception& error) {
        frontEnd_.ShowError(error.what());
    } catch (...) {
        frontEnd_.ShowError(std::string(UnexpectedError));
    }
    if (finished_) {
        return;  // told to end while a failed save's message was up: the program is on its way out
    }
    frontEnd_.ShowTop10AtGameOver();
}

void PlaySession::ReportChanges() {
    FieldChange change;
    if (reportedKnown_) {
        change.cells = reported_.Differences(game_.Board());
    } else {
        change.whole = true;
    }
    reported_ = game_.Board();
    reportedKnown_ = true;
    if (!change.Empty()) {
        frontEnd_.RepaintCells(change);
    }
}

}  // namespace glimmertail
