// The board after a step is patched rather than rebuilt; these prove the patch always gives the
// board a whole rebuild would, and that anything written from outside brings a rebuild.

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "game/SnakeGame.h"
#include "support/RecordingClock.h"

namespace glimmertail {
namespace {

using testing::RecordingClock;

// The board as the rules define it, worked out from the game's public state.
Grid RebuiltBoard(const SnakeGame& game) {
    Grid board = game.Candles;
    board.At(game.BodyX[1], game.BodyY[1]) = game.Direction;
    for (int k = 2; k <= game.SnakeLength; ++k) {
        board.At(game.BodyX[k], game.BodyY[k]) = CellBody;
    }
    return board;
}

// Writes to a board cell behind the game's back, where no rule would ever write.
void Scribble(const SnakeGame& game, int column, int row) {
    const_cast<Grid&>(game.Board.Value()).At(column, row) = 99;
}

class ComposeBoardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game.NewGame();
        game.ComposeBoard();
    }

    const SnakeGame& View() const { return game; }

    RecordingClock clock;
    SeededRandom random{20240611};
    SnakeGame game{clock, random, [] {}};
};

TEST_F(ComposeBoardTest, AStepPatchesOnlyTheCellsItChanges) {
    Scribble(game, 1, 24);  // far from the snake and from any candle
    game.MoveSnake();
    game.ComposeBoard();
    EXPECT_EQ(View().Board.At(1, 24), 99) << "the step rebuilt the whole board";
    EXPECT_EQ(View().Board.At(17, 11), VK_UP);
    EXPECT_EQ(View().Board.At(17, 12), CellEmpty);
}

TEST_F(ComposeBoardTest, AnythingWrittenFromOutsideBringsARebuild) {
    const std::vector<std::pair<const char*, void (*)(SnakeGame&)>> writes = {
        {"a candle", [](SnakeGame& g) { g.Candles.At(5, 5) = CellCandle; }},
        {"the candles whole", [](SnakeGame& g) { g.Candles = Grid(); }},
        {"a segment's column", [](SnakeGame& g) { g.BodyX[1] = 18; }},
        {"a segment's row", [](SnakeGame& g) { g.BodyY[1] = 13; }},
        {"a board cell", [](SnakeGame& g) { g.Board.At(2, 2) = CellEmpty; }},
        {"the length", [](SnakeGame& g) { g.SnakeLength = 2; }},
    };
    for (const auto& [what, write] : writes) {
        SCOPED_TRACE(what);
        game.NewGame();
        game.SnakeLength = 3;
        for (int k = 1; k <= 3; ++k) {
            game.BodyX[k] = 17;
            game.BodyY[k] = 11 + k;
        }
        game.ComposeBoard();
        Scribble(game, 1, 24);
        write(game);
        game.ComposeBoard();
        EXPECT_EQ(View().Board, RebuiltBoard(View()));
        EXPECT_NE(View().Board.At(1, 24), 99);
    }
}

// Long random play: steps that eat, grow and turn round, game overs and retries, new games,
// extra candles, and writes from outside between the steps.
TEST_F(ComposeBoardTest, PatchedBoardsMatchRebuiltOnesThroughLongRandomPlay) {
    std::mt19937 dice(7);
    auto chance = [&dice](int percent) {
        return std::uniform_int_distribution<int>(0, 99)(dice) < percent;
    };
    auto any = [&dice](int n) { return std::uniform_int_distribution<int>(1, n)(dice); };
    for (int i = 0; i < 60; ++i) {
        game.PlaceCandle();
    }
    game.ComposeBoard();

    int longest = 0;
    int patchedSteps = 0;
    for (int tick = 0; tick < 30000; ++tick) {
        const SnakeGame& view = View();
        // Mostly a heading that survives, sometimes whatever comes.
        std::vector<std::int32_t> safe;
        for (std::int32_t heading : {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN}) {
            int column = view.BodyX[1] + (heading == VK_RIGHT) - (heading == VK_LEFT);
            int row = view.BodyY[1] + (heading == VK_DOWN) - (heading == VK_UP);
            if (InsideField(column, row) && !IsObstacle(view.Board.At(column, row))) {
                safe.push_back(heading);
            }
        }
        if (!safe.empty() && !chance(2)) {
            game.Direction = safe[static_cast<std::size_t>(any(static_cast<int>(safe.size())) - 1)];
        } else {
            game.Direction = VK_LEFT + any(4) - 1;
        }
        if (chance(5)) {
            game.PlaceCandle();
        }
        if (chance(1)) {
            game.MoveSnake();  // two steps before one compose
        }
        if (chance(1)) {
            game.Candles.At(any(FieldColumns), any(FieldRows)) =
                chance(50) ? CellCandle : CellEmpty;
        }
        if (chance(1) && view.SnakeLength > 1) {
            --game.SnakeLength;
        }

        const bool wasRunning = clock.Enabled();
        game.MoveSnake();
        game.ComposeBoard();
        ASSERT_EQ(view.Board, RebuiltBoard(view)) << "after tick " << tick;
        patchedSteps += wasRunning && clock.Enabled() ? 1 : 0;
        longest = std::max(longest, view.SnakeLength);

        if (!clock.Enabled() && chance(50)) {
            game.NewGame();
            game.ComposeBoard();
            ASSERT_EQ(view.Board, RebuiltBoard(view)) << "after a new game at tick " << tick;
        } else if (!clock.Enabled()) {
            clock.SetEnabled(true);  // resumed after the game over: the step is tried again
        }
    }
    EXPECT_GT(longest, 40) << "the play never grew a long snake";
    EXPECT_GT(patchedSteps, 10000);
}

}  // namespace
}  // namespace glimmertail
