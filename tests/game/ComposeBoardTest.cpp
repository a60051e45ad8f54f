// The composed board against the candles and the snake it must show, through play that also
// steps twice between composes and changes the candles behind the game's back.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "game/SnakeGame.h"
#include "tests/support/ManualClock.h"
#include "tests/support/SnakeInvariants.h"

namespace glimmertail {
namespace {

using testing::ExpectedBoard;
using testing::ManualClock;

class ComposeBoardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game.NewGame();
        game.ComposeBoard();
    }

    // The snake as it stands, head first.
    std::vector<Square> Snake() const {
        std::vector<Square> snake;
        for (int k = 1; k <= game.SnakeLength(); ++k) {
            snake.push_back(game.Segment(k));
        }
        return snake;
    }

    ManualClock clock;
    SeededRandom random{20240611};
    SnakeGame game{clock, random, [] {}};
};

TEST_F(ComposeBoardTest, TheBoardShowsTheSnakeAsLastComposedUntilTheNextCompose) {
    game.MoveSnake();
    EXPECT_EQ(game.Board().At(17, 12), HeadCell(Heading::Up));
    EXPECT_EQ(game.Board().At(17, 11), CellEmpty);
    game.ComposeBoard();
    EXPECT_EQ(game.Board().At(17, 12), CellEmpty);
    EXPECT_EQ(game.Board().At(17, 11), HeadCell(Heading::Up));
}

// Long random play: steps that eat, grow and turn round, game overs and retries, new games,
// extra candles, and candles and lengths changed from outside between the steps.
TEST_F(ComposeBoardTest, EveryComposeShowsTheCandlesAndTheSnakeThroughLongRandomPlay) {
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
    for (int tick = 0; tick < 30000; ++tick) {
        // Mostly a heading that survives, sometimes whatever comes.
        std::vector<Heading> safe;
        for (Heading heading : {Heading::Left, Heading::Up, Heading::Right, Heading::Down}) {
            const Square next = Neighbour(game.Segment(1), heading);
            if (InsideField(next) && !IsObstacle(game.Board().At(next))) {
                safe.push_back(heading);
            }
        }
        if (!safe.empty() && !chance(2)) {
            game.Steer(safe[static_cast<std::size_t>(any(static_cast<int>(safe.size())) - 1)]);
        } else {
            game.Steer(static_cast<Heading>(HeadCell(Heading::Left) + any(4) - 1));
        }
        if (chance(5)) {
            game.PlaceCandle();
        }
        if (chance(1)) {
            game.MoveSnake();  // two steps before one compose
        }
        if (chance(1)) {
            Grid candles = game.Candles();
            candles.At(any(FieldColumns), any(FieldRows)) = chance(50) ? CellCandle : CellEmpty;
            game.LayOut(Snake(), game.Direction(), candles);
        }
        if (chance(1) && game.SnakeLength() > 1) {
            std::vector<Square> shorter = Snake();
            shorter.pop_back();
            game.LayOut(shorter, game.Direction(), game.Candles());
        }

        game.MoveSnake();
        game.ComposeBoard();
        ASSERT_EQ(game.Board(), ExpectedBoard(game)) << "after tick " << tick;
        longest = std::max(longest, game.SnakeLength());

        if (!clock.Enabled() && chance(50)) {
            game.NewGame();
            game.ComposeBoard();
            ASSERT_EQ(game.Board(), ExpectedBoard(game)) << "after a new game at tick " << tick;
        } else if (!clock.Enabled()) {
            clock.SetEnabled(true);  // resumed after the game over: the step is tried again
        }
    }
    EXPECT_GT(longest, 40) << "the play never grew a long snake";
}

}  // namespace
}  // namespace glimmertail
