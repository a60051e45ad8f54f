#include "session/PlaySession.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/LineEnd.h"
#include "tests/support/RecordingFrontEnd.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WriteFailure.h"

namespace glimmertail {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::RecordingFrontEnd;
using testing::TempFolder;

using Cells = std::set<std::pair<int, int>>;

// Where the dice light the start's candles: five times a column drawn from 34, then a row from 24.
Cells StartCandlesFromSeed(std::uint32_t seed) {
    std::mt19937 engine(seed);
    Cells cells;
    for (int i = 0; i < 5; ++i) {
        const int column = std::uniform_int_distribution<int>(0, 33)(engine) + 1;
        const int row = std::uniform_int_distribution<int>(0, 23)(engine) + 1;
        cells.insert({column, row});
    }
    return cells;
}

Cells LitCells(const Grid& grid) {
    Cells cells;
    for (int column = 1; column <= FieldColumns; ++column) {
        for (int row = 1; row <= FieldRows; ++row) {
            if (grid.At(column, row) == CellCandle) {
                cells.insert({column, row});
            }
        }
    }
    return cells;
}

// A run of the game for "Cy", its score file in a fresh folder, on a front-end with no screen.
class PlaySessionTest : public ::testing::Test {
  protected:
    PlaySession& Open(std::uint32_t seed = 1) {
        ScoreKeeper scores(ScorePath());
        scores.SetPlayerName("Cy");
        session_.emplace(frontEnd_, std::move(scores), seed);
        session_->Start();
        return *session_;
    }
    // A run whose field holds only the given snake and candles.
    PlaySession& OpenWith(const std::vector<Square>& snake, Heading heading,
                          const std::vector<Square>& candles = {}) {
        PlaySession& session = Open();
        Grid lit;
        for (Square square : candles) {
            lit.At(square) = CellCandle;
        }
        session.Game().LayOut(snake, heading, lit);
        return session;
    }
    std::string ScorePath() const { return temp_ / "tapervine.ini"; }

    TempFolder temp_;
    RecordingFrontEnd frontEnd_;
    std::optional<PlaySession> session_;
};

TEST_F(PlaySessionTest, ARunStartsWithFiveCandlesFromItsSeedAndTheSnakeReadyToGo) {
    bool sawTwoOnOneCell = false;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Cells expected = StartCandlesFromSeed(seed);
        sawTwoOnOneCell = sawTwoOnOneCell || expected.size() < 5;
        PlaySession& session = Open(seed);
        ASSERT_EQ(LitCells(session.Game().Candles()), expected);
    }
    EXPECT_TRUE(sawTwoOnOneCell) << "no seed lit two of its candles on one cell";

    const PlaySession& session = *session_;
    EXPECT_EQ(session.Game().SnakeLength(), 1);
    EXPECT_EQ(session.Game().Segment(1), (Square{17, 12}));
    EXPECT_EQ(session.Board().At(17, 12), 38);  // the head, facing up
    EXPECT_EQ(frontEnd_.clockPeriod, 400u);
    EXPECT_EQ(session.Title(), "LENGTH: 1    SPEED: 25 mph");
}

TEST_F(PlaySessionTest, ATickMovesTheSnakeAndRepaintsOnlyTheCellsThatChanged) {
    OpenWith({{17, 12}}, Heading::Up);
    session_->Tick();
    ASSERT_EQ(frontEnd_.repaints, 1);
    EXPECT_TRUE(frontEnd_.lastRepaint.whole);  // nothing has been drawn yet

    session_->Tick();
    ASSERT_EQ(frontEnd_.repaints, 2);
    EXPECT_FALSE(frontEnd_.lastRepaint.whole);
    EXPECT_EQ(frontEnd_.lastRepaint.cells, (std::vector<Square>{{17, 10}, {17, 11}}));
    EXPECT_EQ(session_->Board().At(17, 10), 38);
    EXPECT_EQ(frontEnd_.title, "LENGTH: 1    SPEED: 25 mph");
}

TEST_F(PlaySessionTest, EatingACandleGrowsTheSnakeSpeedsItUpAndLightsAnother) {
    OpenWith({{10, 10}}, Heading::Up, {{10, 9}});
    session_->Tick();
    EXPECT_EQ(session_->Game().SnakeLength(), 2);
    EXPECT_EQ(session_->Clock().Interval(), 400u - 25u);
    EXPECT_EQ(frontEnd_.clockPeriod, 375u);
    EXPECT_EQ(LitCells(session_->Game().Candles()).size(), 1u);
    EXPECT_EQ(frontEnd_.title, "LENGTH: 2    SPEED: 27 mph");  // 10000 / 375 = 26.7
}

TEST_F(PlaySessionTest, ArrowCommandsSetTheHeadingOfTheNextStep) {
    struct Case {
        Command command;
        Square next;
    };
    const Case cases[] = {{Command::SteerLeft, {9, 10}},
                          {Command::SteerUp, {10, 9}},
                          {Command::SteerRight, {11, 10}},
                          {Command::SteerDown, {10, 11}}};
    for (const Case& c : cases) {
        OpenWith({{10, 10}}, Heading::Up);
        session_->Do(c.command);
        session_->Tick();
        EXPECT_EQ(session_->Game().Segment(1), c.next);
    }
    // Only the last arrow before a step counts, even one straight back into the body.
    OpenWith({{10, 10}, {11, 10}}, Heading::Left);
    session_->Do(Command::SteerUp);
    session_->Do(Command::SteerRight);
    session_->Tick();
    EXPECT_EQ(frontEnd_.top10Shown, 1);
}

TEST_F(PlaySessionTest, SpeedAndPauseCommandsWorkTheClock) {
    PlaySession& session = Open();
    session.Do(Command::Faster);
    EXPECT_EQ(frontEnd_.clockPeriod, 390u);
    session.Do(Command::Slower);
    session.Do(Command::Slower);
    EXPECT_EQ(frontEnd_.clockPeriod, 410u);

    session.Do(Command::TogglePause);
    EXPECT_FALSE(session.Clock().Enabled());
    EXPECT_EQ(frontEnd_.clockPeriod, std::nullopt);
    // The speed keys work while paused; the clock stays stopped until resumed.
    session.Do(Command::Faster);
    EXPECT_EQ(frontEnd_.clockPeriod, std::nullopt);
    session.Do(Command::TogglePause);
    EXPECT_EQ(frontEnd_.clockPeriod, 400u);

    // Forty presses from 400 would reach 0, which would stop the clock for good: the last
    // press that would get there is refused, and the next step raises the speed to its floor.
    for (int i = 0; i < 40; ++i) {
        session.Do(Command::Faster);
    }
    EXPECT_EQ(frontEnd_.clockPeriod, 10u);
    session.Tick();
    EXPECT_EQ(frontEnd_.clockPeriod, 25u);
}

TEST_F(PlaySessionTest, AWindowOutOfSightPausesARunningGameAndLeavesAnyOtherAsItIs) {
    PlaySession& session = Open();
    session.Do(Command::OutOfSight);
    EXPECT_FALSE(session.Clock().Enabled());
    EXPECT_EQ(frontEnd_.clockPeriod, std::nullopt);
    // Seen again, it stays paused: twice out of sight is still one pause, not a toggle.
    session.Do(Command::OutOfSight);
    EXPECT_FALSE(session.Clock().Enabled());
    // The player resumes with Pause, at the speed the game had.
    session.Do(Command::TogglePause);
    EXPECT_EQ(frontEnd_.clockPeriod, 400u);

    // A game the player paused stays paused, and Pause still resumes it.
    session.Do(Command::TogglePause);
    session.Do(Command::OutOfSight);
    EXPECT_EQ(frontEnd_.clockPeriod, std::nullopt);
    session.Do(Command::TogglePause);
    EXPECT_EQ(frontEnd_.clockPeriod, 400u);
}

TEST_F(PlaySessionTest, WhatTheDesktopTellsPausesARunningGameOnlyWhenNobodyCanSeeIt) {
    const struct {
        DesktopEvent event;
        bool pauses;
    } cases[] = {
        {DesktopEvent::Minimized, true},    {DesktopEvent::WokeFromSleep, true},
        {DesktopEvent::DisplayOff, true},   {DesktopEvent::Locked, true},
        {DesktopEvent::Disconnected, true}, {DesktopEvent::DisplayDimmed, false},
        {DesktopEvent::DisplayOn, false},   {DesktopEvent::Unlocked, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.event));
        PlaySession& session = Open();
        session.Notice(c.event);
        EXPECT_EQ(frontEnd_.clockPeriod,
                  c.pauses ? std::nullopt : std::optional<std::uint32_t>(400));
        EXPECT_EQ(session.Paused(), c.pauses);
        // The screen's return or the unlock never takes a paused game on: the player does.
        session.Do(Command::TogglePause);
        session.Notice(DesktopEvent::DisplayOn);
        session.Notice(DesktopEvent::Unlocked);
        EXPECT_EQ(frontEnd_.clockPeriod,
                  c.pauses ? std::optional<std::uint32_t>(400) : std::nullopt);
    }
}

TEST_F(PlaySessionTest, PausedIsAGameStandingStillNotOneThatIsOver) {
    OpenWith({{4, 3}}, Heading::Up);
    EXPECT_FALSE(session_->Paused());
    session_->Do(Command::TogglePause);
    EXPECT_TRUE(session_->Paused());
    session_->Do(Command::TogglePause);
    EXPECT_FALSE(session_->Paused());
    session_->Notice(DesktopEvent::Minimized);
    EXPECT_TRUE(session_->Paused());
    session_->Do(Command::NewGame);  // runs at once
    EXPECT_FALSE(session_->Paused());
    session_->Game().LayOut({{4, 1}}, Heading::Up, Grid());
    session_->Tick();  // into the top wall: the clock stops, and the game is over, not paused
    ASSERT_EQ(frontEnd_.top10Shown, 1);
    EXPECT_EQ(frontEnd_.clockPeriod, std::nullopt);
    EXPECT_FALSE(session_->Paused());
    EXPECT_TRUE(session_->KeepsTop10());
}

TEST_F(PlaySessionTest, AGameOverOutOfSightStaysOverAndNewGameStillStartsPlay) {
    OpenWith({{4, 1}}, Heading::Up);
    session_->Tick();
    ASSERT_EQ(frontEnd_.top10Shown, 1);
    session_->Do(Command::OutOfSight);
    EXPECT_EQ(frontEnd_.clockPeriod, std::nullopt);
    EXPECT_EQ(frontEnd_.top10Shown, 1);
    session_->Do(Command::NewGame);
    EXPECT_EQ(frontEnd_.clockPeriod, 400u);
}

TEST_F(PlaySessionTest, NewGameDropsTheGameInPlayButKeepsTheCandles) {
    OpenWith({{10, 10}, {10, 11}, {10, 12}}, Heading::Up, {{3, 3}, {17, 11}});
    session_->Do(Command::Faster);
    session_->Do(Command::TogglePause);
    const int repaints = frontEnd_.repaints;

    session_->Do(Command::NewGame);
    const SnakeGame& game = session_->Game();
    EXPECT_EQ(game.SnakeLength(), 1);
    EXPECT_EQ(game.Segment(1), (Square{17, 12}));
    EXPECT_EQ(game.Direction(), Heading::Up);
    EXPECT_EQ(frontEnd_.clockPeriod, 400u);  // running again, at the start's speed
    EXPECT_EQ(LitCells(game.Candles()), (Cells{{3, 3}, {17, 11}}));
    EXPECT_EQ(session_->Board().At(10, 11), CellEmpty);  // the old body is gone
    EXPECT_EQ(frontEnd_.repaints, repaints);             // shown at the next tick
    EXPECT_EQ(session_->Table().topScores[1], 0);        // the dropped game is not entered
}

TEST_F(PlaySessionTest, GameOverEntersTheResultSavesItAndThenShowsTheTop10) {
    OpenWith({{4, 1}, {4, 2}, {4, 3}}, Heading::Up);
    std::string fileWhenShown;
    frontEnd_.onTop10 = [&] { fileWhenShown = ReadBytes(ScorePath()); };
    session_->Tick();

    EXPECT_EQ(frontEnd_.top10Shown, 1);
    EXPECT_EQ(frontEnd_.clockPeriod, std::nullopt);
    EXPECT_FALSE(session_->Clock().Enabled());
    EXPECT_EQ(session_->Table().topNames[1], "Cy");
    EXPECT_EQ(session_->Table().topScores[1], 3);
    const std::string n(testing::NewFileLineEnd);
    EXPECT_NE(fileWhenShown.find("[1]" + n + "name=Cy" + n + "rek=3" + n), std::string::npos)
        << fileWhenShown;
    EXPECT_TRUE(frontEnd_.errors.empty());
}

TEST_F(PlaySessionTest, AFailedSaveAtGameOverIsShownAndPlayGoesOn) {
    fs::create_directory(ScorePath());  // a folder where the file should be
    OpenWith({{4, 1}}, Heading::Up);
    session_->Tick();
    EXPECT_EQ(frontEnd_.errors, std::vector<std::string>{testing::WriteFailureText(
                                    ScorePath(), EISDIR, testing::WindowsAccessDenied)});
    EXPECT_EQ(frontEnd_.top10Shown, 1);
    EXPECT_EQ(session_->Table().topScores[1], 1);

    session_->Do(Command::NewGame);
    session_->Tick();
    EXPECT_EQ(session_->Game().Segment(1), (Square{17, 11}));
}

TEST_F(PlaySessionTest, AnEndWhileTheSaveErrorIsUpSkipsTheTop10) {
    fs::create_directory(ScorePath());
    OpenWith({{4, 1}}, Heading::Up);
    frontEnd_.onError = [&] { session_->Finish(); };
    session_->Tick();
    EXPECT_EQ(frontEnd_.errors.size(), 1u);
    EXPECT_EQ(frontEnd_.top10Shown, 0);
}

TEST_F(PlaySessionTest, TheWayOutSavesOnceWithoutTheGameInPlay) {
    OpenWith({{10, 10}, {10, 11}}, Heading::Up);
    EXPECT_EQ(session_->Finish(), std::nullopt);
    EXPECT_FALSE(session_->Clock().Enabled());
    const std::string saved = ReadBytes(ScorePath());
    const std::string n(testing::NewFileLineEnd);
    EXPECT_NE(saved.find("[11]" + n + "name=Cy" + n + "rek=0" + n), std::string::npos) << saved;
    EXPECT_EQ(saved.find("rek=2"), std::string::npos) << saved;

    fs::remove(ScorePath());
    EXPECT_EQ(session_->Finish(), std::nullopt);
    EXPECT_FALSE(fs::exists(ScorePath()));
}

TEST_F(PlaySessionTest, TheWayOutGivesTheErrorOfAFailedSave) {
    fs::create_directory(ScorePath());
    Open();
    EXPECT_EQ(session_->Finish(),
              testing::WriteFailureText(ScorePath(), EISDIR, testing::WindowsAccessDenied));
}

// With no result to lose, a failed save at the session's end claims to keep none.
TEST_F(PlaySessionTest, AFailedSaveAtTheSessionsEndWithNoResultKeepsNothing) {
    const std::string kept = temp_ / "local/unsaved-results.ini";
    fs::create_directory(ScorePath());
    session_.emplace(frontEnd_, ScoreKeeper(ScoreFilePlace{ScorePath(), {}, kept}), 1);
    session_->Start();
    EXPECT_EQ(session_->Finish(Ending::SessionEnd),
              testing::WriteFailureText(ScorePath(), EISDIR, testing::WindowsAccessDenied));
    EXPECT_FALSE(fs::exists(kept));
}

// The session ends with a save that fails and nobody to read about it: the results wait in a file
// of their own, and the next start saves them and says so before the first game runs.
TEST_F(PlaySessionTest, ResultsASessionEndCouldNotSaveAreSavedAtTheNextStart) {
    const std::string kept = temp_ / "local/unsaved-results.ini";
    const ScoreFilePlace place{ScorePath(), {}, kept};
    fs::create_directory(ScorePath());
    {
        ScoreKeeper scores(place);
        scores.SetPlayerName("Di");
        session_.emplace(frontEnd_, std::move(scores), 1);
        session_->Start();
        session_->Game().LayOut({{4, 1}, {4, 2}, {4, 3}}, Heading::Up, Grid());
        session_->Tick();  // into the wall: length 3, its save fails
        ASSERT_EQ(frontEnd_.errors.size(), 1u);
        const std::optional<std::string> failure = session_->Finish(Ending::SessionEnd);
        ASSERT_TRUE(failure.has_value());
        EXPECT_NE(failure->find("kept for the next start"), std::string::npos) << *failure;
    }
    ASSERT_TRUE(fs::exists(kept));
    fs::remove(ScorePath());

    RecordingFrontEnd next;
    ScoreKeeper scores(place);
    EXPECT_EQ(scores.OfferedName(), "Di");
    scores.SetPlayerName("Ed");
    PlaySession nextRun(next, std::move(scores), 1);
    nextRun.Start();
    ASSERT_EQ(next.errors.size(), 1u);
    EXPECT_NE(next.errors[0].find("Di 3"), std::string::npos) << next.errors[0];
    EXPECT_NE(next.errors[0].find("saved in the Top 10 now"), std::string::npos) << next.errors[0];
    EXPECT_TRUE(nextRun.Clock().Enabled());
    EXPECT_FALSE(fs::exists(kept));
    const std::string n(testing::NewFileLineEnd);
    const std::string saved = ReadBytes(ScorePath());
    EXPECT_NE(saved.find("[1]" + n + "name=Di" + n + "rek=3" + n), std::string::npos) << saved;
    EXPECT_NE(saved.find("[11]" + n + "name=Ed" + n), std::string::npos) << saved;
}

// A player who closes the game sees the failure in a box: nothing is kept behind their back.
TEST_F(PlaySessionTest, AFailedSaveAtAClosedWindowKeepsNothing) {
    const std::string kept = temp_ / "local/unsaved-results.ini";
    fs::create_directory(ScorePath());
    ScoreKeeper scores(ScoreFilePlace{ScorePath(), {}, kept});
    scores.SetPlayerName("Di");
    session_.emplace(frontEnd_, std::move(scores), 1);
    session_->Start();
    session_->Game().LayOut({{4, 1}}, Heading::Up, Grid());
    session_->Tick();
    EXPECT_EQ(session_->Finish(Ending::Closed),
              testing::WriteFailureText(ScorePath(), EISDIR, testing::WindowsAccessDenied));
    EXPECT_FALSE(fs::exists(kept));
}

TEST_F(PlaySessionTest, AFieldDrawnFromAnotherBoardIsRepaintedWholeAtTheNextTick) {
    OpenWith({{10, 10}}, Heading::Up);
    session_->Tick();
    session_->FieldPainted();  // the board it was told about: no harm done
    session_->Tick();
    EXPECT_FALSE(frontEnd_.lastRepaint.whole);

    // A new game drawn before its first tick: the screen mixes the new start and the old snake.
    session_->Do(Command::NewGame);
    session_->FieldPainted();
    session_->Tick();
    EXPECT_TRUE(frontEnd_.lastRepaint.whole);
}

}  // namespace
}  // namespace glimmertail
