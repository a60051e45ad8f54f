/*
 * Gives the heading that follows the tour from any cell, and lays a snake along the tour with its
 * tail on the top-left cell.
 */
#include "bench/FieldTour.h"

#include <cassert>
#include <vector>

namespace glimmertail::bench {

Heading TourHeading(Square square) {
    static_assert(FieldRows % 2 == 0, "the last row must lead back to column 1");
    if (square.row == 1) {
        return square.column < FieldColumns ? Heading::Right : Heading::Down;
    }
    if (square.column == 1) {
        return Heading::Up;
    }
    // On an even row the snake moves left and turns down at column 2, except on the last row,
    // where it goes on into column 1.
    if (square.row % 2 == 0) {  // leftwards, down at column 2 but on the last row
        return square.column > 2 || square.row == FieldRows ? Heading::Left : Heading::Down;
    }
    return square.column < FieldColumns ? Heading::Right : Heading::Down;
}

void LayOutOnTour(SnakeGame& game, int length) {
    assert(length >= 1 && length <= FieldCells);
    std::vector<Square> snake(static_cast<std::size_t>(length));
    Square square = {1, 1};
    // Filled from the back, so the tail sits on cell 1,1. For a length of 3 the head ends on
    // column 3 of row 1, heading right.
    for (auto segment = snake.rbegin(); segment != snake.rend(); ++segment) {  // tail first
        *segment = square;
        square = Neighbour(square, TourHeading(square));
    }
    game.LayOut(snake, TourHeading(snake.front()), Grid());
}

}  // namespace glimmertail::bench
