/*
 * Unit tests of SnakeGame's rules for the start, candle placement, collisions, growth and the tick
 * interval. A ManualClock lets each test set and read the interval and the running flag, and a
 * ScriptedRandom hands out queued candle cells so each draw lands where the test wants it. Each
 * tick is a MoveSnake followed by a ComposeBoard. Tests read the composed Board for what is shown
 * and Candles for what is kept. The game-over callback records how often it ran, the length at
 * that moment and whether the clock was still running.
 */
#include "game/SnakeGame.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/ManualClock.h"
#include "tests/support/ScriptedRandom.h"

namespace glimmertail {
namespace {

using testing::ManualClock;
using testing::ScriptedRandom;

// Tests lay out snakes directly with LayOut rather than playing to a position, so each starts from
// an exact body and heading.
class SnakeGameTest : public ::testing::Test {
  protected:
    // Lays a snake head first over the candles already placed, as after a tick.
    void LaySnake(const std::vector<Square>& segments, Heading heading) {
        // LayOut takes the candle grid along with the body, so passing the current one back keeps
        // every candle placed so far.
        game.LayOut(segments, heading, game.Candles());
    }

    // Board only changes on ComposeBoard, so a tick composes right after the step; reading Board
    // after MoveSnake alone would show the previous layout.
    void Tick() {
        game.MoveSnake();
        game.ComposeBoard();
    }

    // Counts in the kept Candles grid rather than the Board, so candles hidden under the snake
    // still count.
    int CandleCount() const {
        int count = 0;
        for (int column = 1; column <= FieldColumns; ++column) {
            for (int row = 1; row <= FieldRows; ++row) {
                count += game.Candles().At(column, row) == CellCandle ? 1 : 0;
            }
        }
        return count;
    }

    ManualClock clock;
    ScriptedRandom random;
    int gameOvers = 0;
    // The callback reads game and clock at the moment of game over, so tests can check that the
    // clock was stopped before the result was reported.
    SnakeGame game{clock, random, [this] {
                       ++gameOvers;
                       lengthAtGameOver = game.SnakeLength();
                       clockRanAtGameOver = clock.Enabled();
                   }};
    // These start at values the callback must overwrite: a test that still sees -1 or true knows
    // the callback never ran.
    int lengthAtGameOver = -1;
    bool clockRanAtGameOver = true;
};

TEST_F(SnakeGameTest, NewGameStartsOneSegmentAtTheCentreHeadingUpAt400) {
    game.NewGame();
    EXPECT_EQ(game.SnakeLength(), 1);
    EXPECT_EQ(game.Segment(1).column, 17);
    EXPECT_EQ(game.Segment(1).row, 12);
    EXPECT_EQ(game.Direction(), Heading::Up);
    EXPECT_EQ(clock.Interval(), 400u);
    EXPECT_TRUE(clock.Enabled());
}

TEST_F(SnakeGameTest, NewGameKeepsTheOldCandlesAndForgetsTheOldBody) {
    random.QueueCandle(3, 4);
    game.PlaceCandle();
    // The old body lies in column 10, rows 10 to 13; after NewGame those cells must show empty.
    LaySnake({{10, 10}, {10, 11}, {10, 12}, {10, 13}}, Heading::Up);

    game.NewGame();
    game.ComposeBoard();

    EXPECT_EQ(game.Board().At(3, 4), CellCandle);
    EXPECT_EQ(game.Board().At(17, 12), HeadCell(Heading::Up));
    for (int row = 10; row <= 13; ++row) {
        EXPECT_EQ(game.Board().At(10, row), CellEmpty) << "row " << row;
    }
    // The old body still lies in the stale entries and must not matter.
    EXPECT_EQ(game.Segment(2).column, 10);
}

TEST_F(SnakeGameTest, PlaceCandleReachesEveryCornerAndTheStartCell) {
    // The four corners of the 34 by 24 field and the start cell mark the full range PlaceCandle
    // must reach.
    const std::vector<Square> cells = {{1, 1}, {34, 1}, {1, 24}, {34, 24}, {17, 12}};
    for (const auto& cell : cells) {
        random.QueueCandle(cell.column, cell.row);
        game.PlaceCandle();
        EXPECT_EQ(game.Candles().At(cell.column, cell.row), CellCandle)
            << cell.column << "," << cell.row;
    }
    EXPECT_EQ(CandleCount(), 5);
}

TEST_F(SnakeGameTest, CandlesPlacedOnTheSameCellCountOnce) {
    // Five placements on (5,6) leave a single candle, because a candle is a cell's state, not a
    // count.
    for (int i = 0; i < 5; ++i) {
        random.QueueCandle(5, 6);
        game.PlaceCandle();
    }
    EXPECT_EQ(CandleCount(), 1);
}

TEST_F(SnakeGameTest, SeededDrawsCoverTheWholeFieldUniformly) {
    SeededRandom seeded(12345);
    std::vector<int> columns(FieldColumns + 1), rows(FieldRows + 1);
    // 163200 draws: each column should get 4800 and each row 6800, within a fifth either way (960
    // and 1360).
    const int draws = 34 * 24 * 200;
    for (int i = 0; i < draws; ++i) {
        // The test takes Draw(n) as 0 to n-1, so adding 1 gives the 1-based index; entry 0 stays
        // unused.
        ++columns[seeded.Draw(FieldColumns) + 1];
        ++rows[seeded.Draw(FieldRows) + 1];
    }
    for (int column = 1; column <= FieldColumns; ++column) {
        EXPECT_NEAR(columns[column], draws / FieldColumns, draws / FieldColumns / 5);
    }
    for (int row = 1; row <= FieldRows; ++row) {
        EXPECT_NEAR(rows[row], draws / FieldRows, draws / FieldRows / 5);
    }
}

TEST_F(SnakeGameTest, CandleUnderTheSnakeIsHiddenButKeptAndShowsOnceTheTailLeaves) {
    LaySnake({{5, 5}, {5, 6}, {5, 7}}, Heading::Up);
    // The candle goes under the tail at (5,7), which the next step vacates.
    random.QueueCandle(5, 7);
    game.PlaceCandle();
    game.ComposeBoard();
    EXPECT_EQ(game.Board().At(5, 7), CellBody);
    EXPECT_EQ(game.Candles().At(5, 7), CellCandle);

    Tick();  // the tail is now at [5, 6]
    EXPECT_EQ(game.Board().At(5, 7), CellCandle);
}

TEST_F(SnakeGameTest, CandleUnderTheHeadIsHidden) {
    LaySnake({{8, 8}}, Heading::Left);
    random.QueueCandle(8, 8);
    game.PlaceCandle();
    game.ComposeBoard();
    EXPECT_EQ(game.Board().At(8, 8), HeadCell(Heading::Left));
}

struct EdgeCase {
    const char* name;
    Square head;
    Heading direction;
    friend void PrintTo(const EdgeCase& edge, std::ostream* out) { *out << edge.name; }
};

class SnakeGameEdgeTest : public SnakeGameTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(SnakeGameEdgeTest, RunningOffTheFieldEndsTheGameWithNothingMoved) {
    const EdgeCase& edge = GetParam();
    // A non-default interval of 300 shows that a game over leaves the interval as it was.
    clock.SetInterval(300);
    clock.SetEnabled(true);
    LaySnake({edge.head}, edge.direction);

    // Each case heads straight off the field from its edge cell, so the very first step collides.
    Tick();

    EXPECT_EQ(gameOvers, 1);
    EXPECT_FALSE(clockRanAtGameOver) << "the clock must stop before the result is entered";
    EXPECT_FALSE(clock.Enabled());
    EXPECT_EQ(lengthAtGameOver, 1);
    EXPECT_EQ(game.Segment(1).column, edge.head.column);
    EXPECT_EQ(game.Segment(1).row, edge.head.row);
    EXPECT_EQ(clock.Interval(), 300u);
    EXPECT_EQ(game.Board().At(edge.head.column, edge.head.row), HeadCell(edge.direction));
}

INSTANTIATE_TEST_SUITE_P(Edges, SnakeGameEdgeTest,
                         ::testing::Values(EdgeCase{"LeftEdge", {1, 9}, Heading::Left},
                                           EdgeCase{"RightEdge", {34, 9}, Heading::Right},
                                           EdgeCase{"TopEdge", {9, 1}, Heading::Up},
                                           EdgeCase{"BottomEdge", {9, 24}, Heading::Down},
                                           EdgeCase{"TopLeftCornerLeft", {1, 1}, Heading::Left},
                                           EdgeCase{
                                               "BottomRightCornerDown", {34, 24}, Heading::Down}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SnakeGameTest, StepsAlongTheEdgeAreSafe) {
    // From (34,2) heading up, the head reaches row 1 on the right edge; only a step beyond the
    // field ends the game.
    LaySnake({{34, 2}}, Heading::Up);
    Tick();
    EXPECT_EQ(gameOvers, 0);
    EXPECT_EQ(game.Segment(1).row, 1);
}

TEST_F(SnakeGameTest, TurningStraightBackIntoTheBodyEndsTheGame) {
    // Heading down from (10,10) puts the next head on (10,11), the second segment.
    LaySnake({{10, 10}, {10, 11}}, Heading::Down);
    Tick();
    EXPECT_EQ(gameOvers, 1);
    EXPECT_EQ(lengthAtGameOver, 2);
}

TEST_F(SnakeGameTest, ALoneHeadMayTurnStraightBack) {
    // With one segment there is no body behind the head, so reversing is an ordinary step back to
    // (10,10).
    LaySnake({{10, 10}}, Heading::Up);
    Tick();
    game.Steer(Heading::Down);
    Tick();
    EXPECT_EQ(gameOvers, 0);
    EXPECT_EQ(game.Segment(1).row, 10);
    EXPECT_EQ(game.Board().At(10, 10), HeadCell(Heading::Down));
}

TEST_F(SnakeGameTest, MovingIntoTheTailsCellEndsTheGameThoughTheTailWouldMoveOn) {
    // A ring of four: the head at [5,5] heading down into the tail at [5,6].
    LaySnake({{5, 5}, {6, 5}, {6, 6}, {5, 6}}, Heading::Down);
    // The tail's cell counts as occupied even though the tail would leave it on this very step.
    Tick();
    EXPECT_EQ(gameOvers, 1);
}

TEST_F(SnakeGameTest, ACandleUnderTheBodyCountsAsBody) {
    // The head at (5,5) heading right meets (6,5), the fourth segment, and a candle is then placed
    // there; the collision wins and the candle stays.
    LaySnake({{5, 5}, {5, 6}, {6, 6}, {6, 5}, {7, 5}}, Heading::Right);
    random.QueueCandle(6, 5);
    game.PlaceCandle();
    game.ComposeBoard();
    Tick();
    EXPECT_EQ(gameOvers, 1);
    EXPECT_EQ(game.Candles().At(6, 5), CellCandle);
}

TEST_F(SnakeGameTest, EatingGrowsBySpeedsUpAndLightsANewCandle) {
    game.NewGame();
    random.QueueCandle(17, 11);
    game.PlaceCandle();
    game.ComposeBoard();
    random.QueueCandle(2, 3);  // the replacement

    Tick();

    EXPECT_EQ(gameOvers, 0);
    EXPECT_EQ(game.SnakeLength(), 2);
    // One candle takes 25 off the start interval of 400.
    EXPECT_EQ(clock.Interval(), 375u);
    EXPECT_EQ(game.Segment(1).column, 17);
    EXPECT_EQ(game.Segment(1).row, 11);
    EXPECT_EQ(game.Segment(2).column, 17);
    EXPECT_EQ(game.Segment(2).row, 12);
    EXPECT_EQ(game.Candles().At(17, 11), CellEmpty);
    EXPECT_EQ(game.Candles().At(2, 3), CellCandle);
    EXPECT_EQ(game.Board().At(17, 12), CellBody);
    // Exhausted shows that eating drew exactly one replacement cell.
    EXPECT_TRUE(random.Exhausted());
}

TEST_F(SnakeGameTest, GrowthKeepsTheTailWhereItWas) {
    // Heading left into the candle at (9,10) adds a new head while the tail stays at (12,10).
    LaySnake({{10, 10}, {11, 10}, {12, 10}}, Heading::Left);
    random.QueueCandle(9, 10);
    game.PlaceCandle();
    game.ComposeBoard();
    random.QueueCandle(30, 20);

    Tick();

    ASSERT_EQ(game.SnakeLength(), 4);
    const std::vector<Square> expected = {{9, 10}, {10, 10}, {11, 10}, {12, 10}};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(game.Segment(k).column, expected[k - 1].column) << "segment " << k;
        EXPECT_EQ(game.Segment(k).row, expected[k - 1].row) << "segment " << k;
    }
}

TEST_F(SnakeGameTest, FifteenCandlesReachTheFloorOf25AndMoreStayThere) {
    game.NewGame();
    game.Steer(Heading::Left);
    // A row of candles to the head's left, each replacement far away in the bottom row.
    for (int column = 16; column >= 1; --column) {
        random.QueueCandle(column, 12);
        game.PlaceCandle();
    }
    game.ComposeBoard();

    for (int eaten = 1; eaten <= 16; ++eaten) {
        random.QueueCandle(eaten, 24);
        Tick();
        // After 14 candles the interval is 400 - 350 = 50 and after 15 it is exactly 25; after 16
        // the formula would give 0, but the floor of 25 holds.
        const std::uint32_t expected = eaten < 15 ? 400u - 25u * eaten : 25u;
        EXPECT_EQ(clock.Interval(), expected) << "after candle " << eaten;
    }
    EXPECT_EQ(game.SnakeLength(), 17);
    EXPECT_EQ(gameOvers, 0);
}

TEST_F(SnakeGameTest, AnIntervalBelowTheFloorIsRaisedWithoutEating) {
    // The test treats every value here as below the floor, including the two that are large as
    // unsigned numbers; each one is set before a plain step that eats nothing.
    const std::vector<std::uint32_t> below = {15, 0, 24, 0x80000000u, 0xFFFFFFFFu};
    for (std::uint32_t interval : below) {
        // Laying the lone head at (10,10) again each round keeps the upward step on the field.
        LaySnake({{10, 10}}, Heading::Up);
        clock.SetInterval(interval);
        Tick();
        EXPECT_EQ(clock.Interval(), 25u) << interval;
    }
}

TEST_F(SnakeGameTest, EatingAtTheFloorWrapsNothing) {
    LaySnake({{10, 10}}, Heading::Up);
    // 10 is already under 25; subtracting 25 from it in unsigned arithmetic would wrap, and the
    // test expects the floor instead.
    clock.SetInterval(10);
    random.QueueCandle(10, 9);
    game.PlaceCandle();
    game.ComposeBoard();
    random.QueueCandle(1, 1);
    Tick();
    EXPECT_EQ(clock.Interval(), 25u);
}

TEST_F(SnakeGameTest, APlainStepLeavesTheIntervalUntouched) {
    LaySnake({{10, 10}}, Heading::Up);
    clock.SetInterval(250);
    // Clearing the record after the test's own SetInterval leaves only the changes the tick makes.
    clock.intervalChanges.clear();
    Tick();
    EXPECT_TRUE(clock.intervalChanges.empty());
}

TEST_F(SnakeGameTest, ResumingAfterGameOverEndsTheGameAgainWithTheSameLength) {
    // Heading up from row 1 runs off the top at once.
    LaySnake({{10, 1}, {10, 2}, {10, 3}}, Heading::Up);
    clock.SetEnabled(true);
    Tick();
    ASSERT_EQ(gameOvers, 1);

    clock.SetEnabled(true);  // the pause toggle
    // Nothing moved at the first game over, so the retried step hits the same edge with the length
    // still 3.
    Tick();
    EXPECT_EQ(gameOvers, 2);
    EXPECT_EQ(lengthAtGameOver, 3);

    game.Steer(Heading::Left);  // steered clear: play simply goes on
    clock.SetEnabled(true);
    Tick();
    EXPECT_EQ(gameOvers, 2);
    // Turning left from (10,1) moves the head to (9,1).
    EXPECT_EQ(game.Segment(1).column, 9);
}

}  // namespace
}  // namespace glimmertail
