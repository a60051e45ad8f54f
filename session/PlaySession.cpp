#include "session/PlaySession.h"

#include <exception>
#include <string_view>
#include <utility>

#include "game/SpeedFigure.h"
#include "game/SpeedKeys.h"

namespace glimmertail {
namespace {

constexpr std::string_view UnexpectedError = "An unexpected error occurred.";

}  // namespace

PlaySession::PlaySession(FrontEnd& frontEnd, ScoreKeeper scores, std::uint32_t randomSeed)
    : frontEnd_(frontEnd),
      scores_(std::move(scores)),
      clock_(frontEnd),
      dice_(randomSeed),
      game_(clock_, dice_, [this] { GameOver(); }) {}

void PlaySession::Start() {
    // Before the clock runs: no game goes on behind the message.
    SaveCarriedResults();
    game_.NewGame();
    for (int i = 0; i < StartCandles; ++i) {
        game_.PlaceCandle();
    }
    game_.ComposeBoard();
}

void PlaySession::Tick() {
    game_.MoveSnake();
    game_.ComposeBoard();
    ReportChanges();
    // Every tick, not only when a cell changed: the speed keys change the title on their own.
    frontEnd_.SetTitle(Title());
}

void PlaySession::Do(Command command) {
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
            break;
        case Command::OutOfSight:
            // Nobody can steer a snake they cannot see. The player resumes with Pause.
            if (clock_.Enabled()) {
                clock_.SetEnabled(false);
            }
            break;
        case Command::NewGame:
            // The game in progress is dropped without a result; the candles on the field stay.
            // The new snake shows at the next tick.
            game_.NewGame();
            game_.ComposeBoard();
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
        return scores_.Save(sessionEnds ? ScoreKeeper::SessionEndLockWait
                                        : ScoreKeeper::LockWait);
    } catch (const std::exception& error) {
        failure = error.what();
    } catch (...) {
        failure = UnexpectedError;
    }
    if (sessionEnds && scores_.HasUnsavedResults()) {
        failure += scores_.KeepUnsaved() ? "\nThe results are kept for the next start."
                                         : "\nThe results could not be kept either.";
    }
    return failure;
}

void PlaySession::SaveCarriedResults() {
    if (scores_.CarriedResults().empty()) {
        return;
    }
    std::string message = "The last run of the game ended before it could save";
    for (std::size_t i = 0; i < scores_.CarriedResults().size(); ++i) {
        const GameResult& result = scores_.CarriedResults()[i];
        message += (i == 0 ? ": " : ", ") + result.name + " " + std::to_string(result.length);
    }
    message += ".\n";
    try {
        if (const std::optional<std::string> notice = scores_.Save()) {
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
    return "LENGTH: " + std::to_string(game_.SnakeLength()) +
           "    SPEED: " + std::to_string(SpeedFigure(clock_.Interval())) + " mph";
}

void PlaySession::FieldPainted() {
    if (!(game_.Board() == reported_)) {
        reportedKnown_ = false;
    }
}

void PlaySession::GameOver() {
    // The clock has stopped, so no tick arrives while the Top 10 is up.
    scores_.EnterResult(game_.SnakeLength());
    // Kept at once: a crash or a lost display later cannot take this result away.
    try {
        if (const std::optional<std::string> notice = scores_.Save()) {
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
