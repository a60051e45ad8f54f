#include "SnakeGame.h"

#include <algorithm>
#include <utility>

namespace glimmertail {

SnakeGame::SnakeGame(GameClock& clock, RandomSource& random, GameOverHandler onGameOver)
    : clock_(clock), random_(random), onGameOver_(std::move(onGameOver)) {}

void SnakeGame::NewGame() {
    SnakeLength = 1;
    clock_.SetInterval(StartInterval);
    BodyX.inner_[1] = StartColumn;
    BodyY.inner_[1] = StartRow;
    Direction = VK_UP;
    changes_.valid = false;
    clock_.SetEnabled(true);
}

void SnakeGame::PlaceCandle() {
    const int column = random_.Draw(FieldColumns) + 1;
    const int row = random_.Draw(FieldRows) + 1;
    Candles.inner_.At(column, row) = CellCandle;
    if (changes_.placedCount == static_cast<int>(changes_.placed.size())) {
        changes_.valid = false;
        return;
    }
    changes_.placed[static_cast<std::size_t>(changes_.placedCount++)] = {column, row};
}

void SnakeGame::ComposeBoard() {
    if (changes_.valid && changes_.length == SnakeLength && !WrittenFromOutside()) {
        Patch();
    } else {
        Rebuild();
    }
    ForgetWrites();
    changes_ = Changes();
    changes_.valid = true;
    changes_.length = SnakeLength;
}

// The board as the game defines it: the candles, the head's heading on its cell, and the body
// over both.
void SnakeGame::Rebuild() {
    Grid& board = Board.inner_;
    board = Candles.inner_;
    board.At(BodyX.inner_[1], BodyY.inner_[1]) = Direction;
    for (int k = 2; k <= SnakeLength; ++k) {
        board.At(BodyX.inner_[k], BodyY.inner_[k]) = CellBody;
    }
}

// The same picture as a rebuild, reached by changing only the cells a step, new candles and
// steering can have changed.
void SnakeGame::Patch() {
    Grid& board = Board.inner_;
    const Grid& candles = Candles.inner_;
    const Square composedHead =
        changes_.moved ? changes_.oldHead : Square{BodyX.inner_[1], BodyY.inner_[1]};
    // A new candle shows unless the snake stood on it; cells the step changes come after.
    for (int i = 0; i < changes_.placedCount; ++i) {
        const Square& cell = changes_.placed[static_cast<std::size_t>(i)];
        const bool underSnake =
            (cell.column == composedHead.column && cell.row == composedHead.row) ||
            IsObstacle(board.At(cell.column, cell.row));
        if (!underSnake) {
            board.At(cell.column, cell.row) = CellCandle;
        }
    }
    if (changes_.moved) {
        if (changes_.vacated) {
            board.At(changes_.oldTail.column, changes_.oldTail.row) =
                candles.At(changes_.oldTail.column, changes_.oldTail.row);
        }
        if (SnakeLength >= 2) {
            board.At(changes_.oldHead.column, changes_.oldHead.row) = CellBody;
        }
    }
    board.At(BodyX.inner_[1], BodyY.inner_[1]) = Direction;
}

bool SnakeGame::WrittenFromOutside() const {
    return Board.written_ || Candles.written_ || BodyX.written_ || BodyY.written_;
}

void SnakeGame::ForgetWrites() {
    Board.written_ = false;
    Candles.written_ = false;
    BodyX.written_ = false;
    BodyY.written_ = false;
}

void SnakeGame::MoveSnake() {
    std::uint32_t interval = clock_.Interval();
    auto& bodyX = BodyX.inner_;
    auto& bodyY = BodyY.inner_;
    const Grid& board = Board.inner_;

    int column = bodyX[1];
    int row = bodyY[1];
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
            break;  // NewGame sets a heading and only the arrows change it
    }

    // Board still shows the snake as it stood after the last step, so the tail's old cell is
    // fatal even though the tail would leave it in this very step.
    if (!InsideField(column, row) || IsObstacle(board.At(column, row))) {
        clock_.SetEnabled(false);
        if (onGameOver_) {
            onGameOver_();
        }
        return;
    }

    // A second step before a compose leaves more changes than a patch keeps track of, and a
    // length set from outside changes which segments count.
    if (changes_.moved || changes_.length != SnakeLength) {
        changes_.valid = false;
    }
    changes_.moved = true;
    changes_.oldHead = {bodyX[1], bodyY[1]};
    changes_.oldTail = {bodyX[SnakeLength], bodyY[SnakeLength]};
    changes_.vacated = true;

    if (board.At(column, row) == CellCandle) {
        Candles.inner_.At(column, row) = CellEmpty;
        ++SnakeLength;
        interval -= SpeedUpPerCandle;
        changes_.vacated = false;  // the tail stays where it was
        PlaceCandle();
    }
    changes_.length = SnakeLength;

    // Compared signed: an interval the speed keys pushed below the floor, or past 2^31, comes back
    // to the fastest speed.
    if (static_cast<std::int32_t>(interval) < static_cast<std::int32_t>(FastestInterval)) {
        interval = FastestInterval;
    }
    clock_.SetInterval(interval);

    // On a step that eats, SnakeLength has already grown, so the old tail is copied into the
    // new last segment and stays put.
    if (SnakeLength >= 2) {
        std::copy_backward(&bodyX[1], &bodyX[1] + (SnakeLength - 1), &bodyX[1] + SnakeLength);
        std::copy_backward(&bodyY[1], &bodyY[1] + (SnakeLength - 1), &bodyY[1] + SnakeLength);
    }
    bodyX[1] = column;
    bodyY[1] = row;
}

}  // namespace glimmertail
