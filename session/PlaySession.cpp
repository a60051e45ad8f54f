#include "session/PlaySession.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <string_view>
#include <utility>
#include <vector>

#include "game/SpeedFigure.h"
#include "game/SpeedKeys.h"
#include "session/UnexpectedError.h"

namespace glimmertail {
namespace {

constexpr std::string_view ReplayTitlePrefix = "Replay \xE2\x80\x93 ";
constexpr std::string_view EndedReplayTitlePrefix = "Replay ended \xE2\x80\x93 ";
// Results carried over from an earlier run that the box saving them names one by one.
constexpr std::size_t CarriedResultsShown = 10;

// The results an earlier run kept, named for the player, on a line of their own. A long list
// would not fit on the screen: the first few tell what they are.
std::string CarriedResultsText(const std::vector<GameResult>& results) {
    std::string text = "The last run of the game ended before it could save";
    const std::size_t shown = std::min(results.size(), CarriedResultsShown);
    for (std::size_t i = 0; i < shown; ++i) {
        text += (i == 0 ? ": " : ", ") + results[i].name + " " + std::to_string(results[i].length);
    }
    if (shown < results.size()) {
        text += " and " + std::to_string(results.size() - shown) + " more";
    }
    return text + ".\n";
}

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
    // A recording written there would take the place of the Top 10.
    if (results_->OwnsFile(path)) {
        frontEnd_.ShowError("Unable to record the game in " + path +
                            "\nThat is where the Top 10 is kept: the game is not recorded.");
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
    const std::chrono::milliseconds lockWait =
        ending == Ending::SessionEnd ? ScoreKeeper::SessionEndLockWait : ScoreKeeper::LockWait;
    std::string failure;
    try {
        SaveReport report = results_->Save(lockWait);
        if (!report.waiting) {
            return report.notice;
        }
        // Only the player's name waited: nothing is lost, and nobody needs to hear of it.
        if (!results_->HasUnsavedResults()) {
            return std::nullopt;
        }
        failure = *report.waiting;
    } catch (const std::exception& error) {
        failure = error.what();
    } catch (...) {
        failure = UnexpectedError;
    }
    if (!results_->HasUnsavedResults()) {
        return failure;
    }
    const std::optional<std::string> notKept = results_->KeepUnsaved(lockWait);
    if (!notKept) {
        return failure + "\nThe results are kept, and will be saved at the next start.";
    }
    return failure + "\nThe results could not be kept for the next start either, and are lost." +
           (notKept->empty() ? "" : "\n" + *notKept);
}

void PlaySession::SaveCarriedResults() {
    const std::vector<GameResult> carried = results_->CarriedResults();
    if (carried.empty()) {
        return;
    }
    try {
        // Another copy that started at the same moment may have claimed them: then it tells.
        TellSaved(results_->Save(ScoreKeeper::LockWait));
    } catch (const std::exception& error) {
        frontEnd_.ShowError(CarriedResultsText(carried) + error.what() +
                            "\nThey stay kept, and are saved with the next game over, when the "
                            "game ends, or at the next start.");
    } catch (...) {
        frontEnd_.ShowError(CarriedResultsText(carried) + std::string(UnexpectedError));
    }
}

void PlaySession::TellSaved(const SaveReport& report) {
    if (report.claimed.empty()) {
        if (report.notice) {
            frontEnd_.ShowError(*report.notice);
        }
        return;
    }
    std::string message = CarriedResultsText(report.claimed);
    if (report.notice) {
        message += *report.notice + "\n";
    }
    // News, not an error: the results are safe now.
    frontEnd_.ShowMessage(MessageKind::News, message + "They are saved in the Top 10 now.");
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
    // The clock has stopped, so no tick arrives while the Top 10 is up.
    results_->EnterResult(game_.SnakeLength());
    // Kept at once, before any message holds the player up: a crash, a lost display or a logout
    // while one is up cannot take this result away.
    std::optional<SaveReport> saved;
    std::optional<std::string> saveError;
    try {
        saved = results_->Save(ScoreKeeper::LockWait);
    } catch (const std::exception& error) {
        saveError = error.what();
    } catch (...) {
        saveError = std::string(UnexpectedError);
    }
    std::optional<std::string> recordingMessage;
    if (recorder_) {
        try {
            recorder_->GameEnded(ticks_, game_.SnakeLength());
        } catch (const std::exception& error) {
            recordingMessage = error.what();
        }
    }
    // While another copy holds the lock, the result waits for the next save, and the player
    // hears of it only if it still waits at the end.
    if (saved && !finished_) {
        TellSaved(*saved);
    } else if (saveError && !finished_) {
        frontEnd_.ShowError(*saveError);
    }
    if (recordingMessage && !finished_) {
        frontEnd_.ShowError(*recordingMessage);
    }
    if (finished_) {
        return;  // told to end while a message was up: the program is on its way out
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
