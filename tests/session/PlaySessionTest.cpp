#include "session/PlaySession.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "scores/KeptResults.h"
#include "scores/ScoreFile.h"
#include "storage/SaveLock.h"
#include "tests/support/LineEnd.h"
#include "tests/support/ScreenlessFrontEnd.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WriteFailure.h"

namespace glimmertail {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::ScreenlessFrontEnd;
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
    ScreenlessFrontEnd frontEnd_;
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
    // A new name is something to save.
    ScoreKeeper keeper(ScoreFilePlace{ScorePath(), {}, kept});
    keeper.SetPlayerName("Ann");
    session_.emplace(frontEnd_, std::move(keeper), 1);
    session_->Start();
    EXPECT_EQ(session_->Finish(Ending::SessionEnd),
              testing::WriteFailureText(ScorePath(), EISDIR, testing::WindowsAccessDenied));
    EXPECT_FALSE(fs::exists(kept));
}

// What the way out adds to its reason when it kept the results for the next start.
constexpr std::string_view KeptForTheNextStart =
    "\nThe results are kept, and will be saved at the next start.";

// The next run over place, for Ed: its start saves what the last run kept, before the first game
// runs, and says so as news. Gives what it said.
std::vector<std::string> StartTheNextRun(const ScoreFilePlace& place) {
    ScreenlessFrontEnd next;
    ScoreKeeper scores(place);
    EXPECT_EQ(scores.OfferedName(), "Di");
    scores.SetPlayerName("Ed");
    PlaySession nextRun(next, std::move(scores), 1);
    nextRun.Start();
    // Told as news: nothing went wrong this time.
    EXPECT_TRUE(next.errors.empty());
    EXPECT_TRUE(nextRun.Clock().Enabled());
    return next.news;
}

// However the program ends, a result its save could not write is kept for the next start, and the
// player is told so; the next start saves it and says so before the first game runs.
TEST(PlaySessionWayOut, EveryWayOutKeepsAResultItsSaveCouldNotWriteForTheNextStart) {
    for (const Ending ending : {Ending::Closed, Ending::SessionEnd}) {
        SCOPED_TRACE(ending == Ending::Closed ? "closed" : "the session's end");
        TempFolder temp;
        const std::string path = temp / "tapervine.ini";
        const ScoreFilePlace place{path, {}, temp / "local/unsaved-results.ini"};
        fs::create_directory(testing::FileSystemPath(path));  // a folder where the file should be
        {
            ScreenlessFrontEnd frontEnd;
            ScoreKeeper scores(place);
            scores.SetPlayerName("Di");
            PlaySession session(frontEnd, std::move(scores), 1);
            session.Start();
            session.Game().LayOut({{4, 1}, {4, 2}, {4, 3}}, Heading::Up, Grid());
            session.Tick();  // into the wall: length 3, its save fails
            ASSERT_EQ(frontEnd.errors.size(), 1u);
            EXPECT_EQ(session.Finish(ending),
                      testing::WriteFailureText(path, EISDIR, testing::WindowsAccessDenied) +
                          std::string(KeptForTheNextStart));
        }
        ASSERT_TRUE(fs::exists(testing::FileSystemPath(place.keptResultsPath)));
        fs::remove(testing::FileSystemPath(path));

        const std::vector<std::string> told = StartTheNextRun(place);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].find("Di 3"), std::string::npos) << told[0];
        EXPECT_NE(told[0].find("saved in the Top 10 now"), std::string::npos) << told[0];
        EXPECT_FALSE(fs::exists(testing::FileSystemPath(place.keptResultsPath)));
        const std::string n(testing::NewFileLineEnd);
        const std::string saved = ReadBytes(path);
        EXPECT_NE(saved.find("[1]" + n + "name=Di" + n + "rek=3" + n), std::string::npos) << saved;
        EXPECT_NE(saved.find("[2]" + n + "name=-" + n + "rek=0" + n), std::string::npos) << saved;
        EXPECT_NE(saved.find("[11]" + n + "name=Ed" + n), std::string::npos) << saved;
    }
}

// Another copy holds the lock through a slow save (the test holds it here) from the game over to
// the way out: nothing is written, nothing told until the end, and the result is kept then.
TEST_F(PlaySessionTest, AResultThatNeverHadTheLockIsKeptAtTheWayOut) {
    const ScoreFilePlace place{ScorePath(), {}, temp_ / "local/unsaved-results.ini"};
    ScoreKeeper scores(place);
    scores.SetPlayerName("Di");
    session_.emplace(frontEnd_, std::move(scores), 1);
    session_->Start();
    {
        const SaveLock otherCopy(ScorePath() + ".lock", std::chrono::milliseconds(0));
        ASSERT_TRUE(otherCopy.Held());
        session_->Game().LayOut({{4, 1}, {4, 2}, {4, 3}}, Heading::Up, Grid());
        session_->Tick();
        EXPECT_TRUE(frontEnd_.errors.empty());
        EXPECT_EQ(frontEnd_.top10Shown, 1);
        EXPECT_EQ(session_->Table().topScores[1], 3);
        const std::optional<std::string> told = session_->Finish(Ending::SessionEnd);
        ASSERT_TRUE(told.has_value());
        EXPECT_EQ(*told, "Unable to save to " + ScorePath() +
                             " now: another copy of the game is still saving to it." +
                             std::string(KeptForTheNextStart));
        EXPECT_FALSE(fs::exists(ScorePath())) << "written without the lock";
    }
    const std::vector<std::string> told = StartTheNextRun(place);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("Di 3"), std::string::npos) << told[0];
    const std::string n(testing::NewFileLineEnd);
    EXPECT_NE(ReadBytes(ScorePath()).find("[1]" + n + "name=Di" + n + "rek=3" + n),
              std::string::npos);
}

// Where the results cannot be kept either, the player is told they are lost, and why.
TEST_F(PlaySessionTest, AWayOutThatCannotKeepTheResultsSaysTheyAreLost) {
    fs::create_directory(ScorePath());
    testing::WriteBytes(temp_ / "local", "in the way");
    const std::string kept = temp_ / "local/unsaved-results.ini";
    ScoreKeeper scores(ScoreFilePlace{ScorePath(), {}, kept});
    scores.SetPlayerName("Di");
    session_.emplace(frontEnd_, std::move(scores), 1);
    session_->Start();
    session_->Game().LayOut({{4, 1}}, Heading::Up, Grid());
    session_->Tick();
    const std::optional<std::string> told = session_->Finish(Ending::Closed);
    ASSERT_TRUE(told.has_value());
    const std::string lost =
        testing::WriteFailureText(ScorePath(), EISDIR, testing::WindowsAccessDenied) +
        "\nThe results could not be kept for the next start either, and are lost.\n"
        "Unable to write to " +
        kept + "\n";
    EXPECT_EQ(told->substr(0, lost.size()), lost);
}

// Two copies start together over a result an earlier run kept: both show it ranked, but only the
// first to save enters it, and only that one says so.
TEST(PlaySessionKeptResults, TwoCopiesStartingTogetherEnterKeptResultsOnce) {
    TempFolder temp;
    const std::string path = temp / "tapervine.ini";
    const ScoreFilePlace place{path, {}, temp / "local/unsaved-results.ini"};
    KeepResults(place.keptResultsPath, {"Di", {{"Di", 3}}});
    ScoreKeeper first(place);
    ScoreKeeper second(place);
    first.SetPlayerName("Ed");
    second.SetPlayerName("Flo");
    ScreenlessFrontEnd firstFrontEnd;
    ScreenlessFrontEnd secondFrontEnd;
    PlaySession firstRun(firstFrontEnd, std::move(first), 1);
    PlaySession secondRun(secondFrontEnd, std::move(second), 2);
    EXPECT_EQ(firstRun.Table().topNames[1], "Di");
    EXPECT_EQ(secondRun.Table().topNames[1], "Di");

    firstRun.Start();
    secondRun.Start();
    EXPECT_TRUE(firstFrontEnd.errors.empty());
    ASSERT_EQ(firstFrontEnd.news.size(), 1u);
    EXPECT_NE(firstFrontEnd.news[0].find("saved in the Top 10 now"), std::string::npos);
    EXPECT_TRUE(secondFrontEnd.errors.empty());
    EXPECT_TRUE(secondFrontEnd.news.empty());
    HighScoreTable saved;
    ReadScoreFile(path, saved);
    EXPECT_EQ(saved.topNames[1], "Di");
    EXPECT_EQ(saved.topScores[1], 3);
    EXPECT_EQ(saved.topNames[2], "-");
    EXPECT_EQ(saved.topScores[2], 0);
    EXPECT_EQ(secondRun.Table().topNames[2], "-") << "the second copy shows the file's table";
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

namespace glimmertail {
namespace {

// A long list of carried results would make a box taller than the screen: the first ten are named.
TEST(PlaySessionCarried, ManyKeptResultsAreNamedBriefly) {
    TempFolder temp;
    const std::string kept = temp / "unsaved-results.ini";
    KeptResults results{"P1", {}};
    for (int i = 1; i <= 25; ++i) {
        results.results.push_back({"P" + std::to_string(i), i});
    }
    KeepResults(kept, results);
    ScreenlessFrontEnd frontEnd;
    PlaySession session(frontEnd, ScoreKeeper(ScoreFilePlace{temp / "tapervine.ini", {}, kept}), 1);
    session.Start();
    ASSERT_EQ(frontEnd.news.size(), 1u);
    const std::string& message = frontEnd.news[0];
    EXPECT_NE(message.find(": P1 1, P2 2, "), std::string::npos) << message;
    EXPECT_NE(message.find(", P10 10 and 15 more.\n"), std::string::npos) << message;
    EXPECT_EQ(message.find("P11"), std::string::npos) << message;
}

// --record naming the score file, or the kept results, however spelled, records nothing there.
TEST(PlaySessionRecording, ARecordingIsNeverWrittenOverTheFilesOfTheTop10) {
    TempFolder temp;
    std::filesystem::create_directories(testing::FileSystemPath(temp / "config/sub"));
    const std::string path = temp / "config/tapervine.ini";
    const std::string kept = temp / "unsaved-results.ini";
    const std::string table = "[1]\nname=Ann\nrek=5\n[11]\nname=Ann\n";
    testing::WriteBytes(path, table);
    for (const std::string& named : {temp / "config/sub/../tapervine.ini", kept}) {
        SCOPED_TRACE(named);
        ScreenlessFrontEnd frontEnd;
        ScoreKeeper keeper(ScoreFilePlace{path, {}, kept});
        keeper.SetPlayerName("Ann");
        PlaySession session(frontEnd, std::move(keeper), 1);
        session.Start();
        session.RecordTo(named);
        ASSERT_EQ(frontEnd.errors.size(), 1u);
        EXPECT_EQ(frontEnd.errors[0], "Unable to record the game in " + named +
                                          "\nThat is where the Top 10 is kept: the game is not "
                                          "recorded.");
        EXPECT_EQ(ReadBytes(path), table);
        EXPECT_FALSE(std::filesystem::exists(testing::FileSystemPath(kept)));
    }
}

}  // namespace
}  // namespace glimmertail
