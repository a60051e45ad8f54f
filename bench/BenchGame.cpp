#include "BenchGame.h"

#include <utility>

namespace glimmertail::bench {

TourGame::TourGame(int length) : game_(clock_, random_, [] {}) {
    game_.NewGame();
    head_ = length - 1;
    game_.SnakeLength = length;
    for (int k = 1; k <= length; ++k) {
        const TourCell& cell = tour_.At(head_ - (k - 1));
        game_.BodyX[k] = cell.column;
        game_.BodyY[k] = cell.row;
    }
    game_.Direction = tour_.HeadingAt(head_);
    game_.ComposeBoard();
}

void TourGame::Tick() {
    game_.Direction = tour_.HeadingAt(head_);
    game_.MoveSnake();
    game_.ComposeBoard();
    // Read through a const view: a write-capable access would make the next compose rebuild.
    const SnakeGame& game = std::as_const(game_);
    const TourCell& next = tour_.At(head_ + 1);
    if (game.BodyX[1] == next.column && game.BodyY[1] == next.row) {
        ++head_;
    }
}

}  // namespace glimmertail::bench
