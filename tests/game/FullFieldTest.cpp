// A game steered along a serpentine with every candle just ahead of the head, until the snake
// covers the whole field.
#include <gtest/gtest.h>

#include <vector>

#include "game/SnakeGame.h"
#include "tests/support/HeadingTowards.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ScriptedRandom.h"
#include "tests/support/SnakeInvariants.h"

namespace glimmertail {
namespace {

using testing::HeadingTowards;
using testing::ManualClock;
using testing::ScriptedRandom;
using testing::SnakeIsWhole;

// Row by row from the top-left corner, left to right on odd rows and back on even ones: every
// cell once, ending at the bottom-left corner.
std::vector<Square> Serpentine() {
    std::vector<Square> cells;
    for (int row = 1; row <= FieldRows; ++row) {
        for (int step = 0; step < FieldColumns; ++step) {
            const int column = row % 2 == 1 ? 1 + step : FieldColumns - step;
            cells.push_back({column, row});
        }
    }
    return cells;
}

class FullFieldTest : public ::testing::Test {
  protected:
    void Tick() {
        game.MoveSnake();
        game.ComposeBoard();
    }

    void SteerAndTick(Square from, Square to) {
        game.Steer(*HeadingTowards(from, to));
        Tick();
    }

    ManualClock clock;
    ScriptedRandom random;
    int gameOvers = 0;
    SnakeGame game{clock, random, [this] { ++gameOvers; }};
};

TEST_F(FullFieldTest, ASnakeOf816CoversEveryCellAndItsNextStepEndsTheGame) {
    const std::vector<Square> path = Serpentine();
    ASSERT_EQ(path.size(), static_cast<std::size_t>(FieldCells));

    // Start-up with a single candle, right of the top-left corner where the serpentine begins.
    game.NewGame();
    random.QueueCandle(path[1].column, path[1].row);
    game.PlaceCandle();
    game.ComposeBoard();

    // A lone head walks to the corner along row 12 and column 1, clear of that candle.
    Square head = StartSquare;
    std::vector<Square> walk;
    for (int column = StartSquare.column - 1; column >= 1; --column) {
        walk.push_back({column, StartSquare.row});
    }
    for (int row = StartSquare.row - 1; row >= 1; --row) {
        walk.push_back({1, row});
    }
    for (const Square& next : walk) {
        SteerAndTick(head, next);
        head = next;
        ASSERT_EQ(gameOvers, 0) << "walking to [" << next.column << ", " << next.row << "]";
    }
    ASSERT_EQ(game.SnakeLength(), 1);
    ASSERT_EQ(game.Segment(1), (Square{1, 1}));

    // Each candle eaten lights the next one on the path; the last one has no free cell left
    // and lands under the body, hidden.
    for (std::size_t i = 2; i < path.size(); ++i) {
        random.QueueCandle(path[i].column, path[i].row);
    }
    random.QueueCandle(StartSquare.column, StartSquare.row);

    for (std::size_t i = 1; i < path.size(); ++i) {
        SteerAndTick(path[i - 1], path[i]);
        ASSERT_EQ(gameOvers, 0) << "eating at [" << path[i].column << ", " << path[i].row << "]";
        ASSERT_EQ(game.SnakeLength(), static_cast<int>(i) + 1);
        ASSERT_TRUE(SnakeIsWhole(game)) << "after candle " << i;
    }

    EXPECT_TRUE(random.Exhausted());
    EXPECT_EQ(clock.Interval(), FastestInterval);
    EXPECT_EQ(game.Candles().At(StartSquare.column, StartSquare.row), CellCandle);
    int heads = 0;
    for (int column = 1; column <= FieldColumns; ++column) {
        for (int row = 1; row <= FieldRows; ++row) {
            const Cell cell = game.Board().At(column, row);
            EXPECT_TRUE(IsObstacle(cell)) << "[" << column << ", " << row << "] holds " << cell;
            heads += cell == CellBody ? 0 : 1;
        }
    }
    EXPECT_EQ(heads, 1);

    // The head ends in the bottom-left corner: off the field two ways, into the body the others.
    const Square corner = path.back();
    ASSERT_EQ(game.Segment(1), corner);
    for (Heading heading : {Heading::Left, Heading::Down, Heading::Up, Heading::Right}) {
        SCOPED_TRACE(HeadCell(heading));
        const int before = gameOvers;
        game.Steer(heading);
        clock.SetEnabled(true);  // the pause toggle retries the step
        Tick();
        EXPECT_EQ(gameOvers, before + 1);
        EXPECT_FALSE(clock.Enabled());
        EXPECT_EQ(game.SnakeLength(), FieldCells);
        EXPECT_EQ(game.Segment(1), corner);
        EXPECT_TRUE(SnakeIsWhole(game));
    }
}

}  // namespace
}  // namespace glimmertail
