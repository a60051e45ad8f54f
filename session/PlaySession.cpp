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

std::optional<std::string> PlaySession::Finish() {
    if (finished_) {
        return std::nullopt;
    }
    finished_ = true;
    clock_.SetEnabled(false);
    try {
        return scores_.Save();
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return std::string(UnexpectedError);
    }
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
