#include "game/SnakeGame.h"

#include <cassert>
#include <utility>

namespace glimmertail {

SnakeGame::SnakeGame(GameClock& clock, RandomSource& random, GameOverHandler onGameOver)
    : clock_(clock), random_(random), onGameOver_(std::move(onGameOver)) {}

void SnakeGame::NewGame() {
    length_ = 1;
    clock_.SetInterval(StartInterval);
    segments_[1] = StartSquare;
    direction_ = Heading::Up;
    clock_.SetEnabled(true);
}

void SnakeGame::PlaceCandle() {
    const int column = random_.Draw(FieldColumns) + 1;
    const int row = random_.Draw(FieldRows) + 1;
    candles_.At(column, row) = CellCandle;
}

void SnakeGame::ComposeBoard() {
    board_ = candles_;
    board_.At(segments_[1]) = HeadCell(direction_);
    for (int k = 2; k <= length_; ++k) {
        board_.At(segments_[k]) = CellBody;
    }
}

void SnakeGame::MoveSnake() {
    const Square target = Neighbour(segments_[1], direction_);

    // The board still shows the snake as it stood after the last step, so the tail's old cell is
    // fatal even though the tail would leave it in this very step.
    if (!InsideField(target) || IsObstacle(board_.At(target))) {
        clock_.SetEnabled(false);
        if (onGameOver_) {
            onGameOver_();
        }
        return;
    }

    const bool eats = board_.At(target) == CellCandle;
    if (eats) {
        candles_.At(target) = CellEmpty;
        ++length_;
        PlaceCandle();
    }
    clock_.SetInterval(IntervalAfterStep(clock_.Interval(), eats));

    // On a step that eats the length has already grown, so the old tail is copied into the new
    // last segment and stays put.
    for (int k = length_; k >= 2; --k) {
        segments_[k] = segments_[k - 1];
    }
    segments_[1] = target;
}

void SnakeGame::LayOut(const std::vector<Square>& snake, Heading heading, const Grid& candles) {
    assert(!snake.empty() && snake.size() <= static_cast<std::size_t>(FieldCells));
    length_ = static_cast<int>(snake.size());
    for (int k = 1; k <= length_; ++k) {
        segments_[k] = snake[static_cast<std::size_t>(k - 1)];
    }
    direction_ = heading;
    candles_ = candles;
    ComposeBoard();
}

}  // namespace glimmertail
