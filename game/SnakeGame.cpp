#include "SnakeGame.h"

#include <utility>

namespace glimmertail {

SnakeGame::SnakeGame(GameClock& clock, RandomSource& random, GameOverHandler onGameOver)
    : clock_(clock), random_(random), onGameOver_(std::move(onGameOver)) {}

void SnakeGame::NewGame() {
    SnakeLength = 1;
    clock_.SetInterval(StartInterval);
    BodyX[1] = StartColumn;
    BodyY[1] = StartRow;
    Direction = VK_UP;
    clock_.SetEnabled(true);
}

void SnakeGame::PlaceCandle() {
    const int column = random_.Draw(FieldColumns) + 1;
    const int row = random_.Draw(FieldRows) + 1;
    Candles.At(column, row) = CellCandle;
}

void SnakeGame::ComposeBoard() {
    Board = Candles;
    Board.At(BodyX[1], BodyY[1]) = Direction;
    for (int k = 2; k <= SnakeLength; ++k) {
        Board.At(BodyX[k], BodyY[k]) = CellBody;
    }
}

void SnakeGame::MoveSnake() {
    std::uint32_t interval = clock_.Interval();

    int column = BodyX[1];
    int row = BodyY[1];
    switch (Direction) {
        case VK_LEFT:
            --column;
            break;
        case VK_UP:
            --row;
            break;
        case VK_RIGHT:
            ++column;
            break;
        case VK_DOWN:
            ++row;
            break;
        default:
            break;  // no heading: the head runs into itself
    }

    // Board still shows the snake as it stood after the last step, so the tail's old cell is
    // fatal even though the tail would leave it in this very step.
    if (!InsideField(column, row) || IsObstacle(Board.At(column, row))) {
        clock_.SetEnabled(false);
        if (onGameOver_) {
            onGameOver_();
        }
        return;
    }

    if (Board.At(column, row) == CellCandle) {
        Candles.At(column, row) = CellEmpty;
        ++SnakeLength;
        interval -= SpeedUpPerCandle;
        PlaceCandle();
    }

    // Compared signed: an interval the speed keys pushed below the floor, or past 2^31, comes back
    // to the fastest speed.
    if (static_cast<std::int32_t>(interval) < static_cast<std::int32_t>(FastestInterval)) {
        interval = FastestInterval;
    }
    clock_.SetInterval(interval);

    // On a step that eats, SnakeLength has already grown, so the old tail is copied into the
    // new last segment and stays put.
    for (int k = SnakeLength; k >= 2; --k) {
        BodyX[k] = BodyX[k - 1];
        BodyY[k] = BodyY[k - 1];
    }
    BodyX[1] = column;
    BodyY[1] = row;
}

}  // namespace glimmertail
