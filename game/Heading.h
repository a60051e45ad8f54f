#pragma once

#include "game/Cells.h"
#include "game/Grid.h"

namespace glimmertail {

// Where the head goes next. Each value is also the code the board holds at the head's cell: 37
// left, 38 up, 39 right, 40 down, all above CellEmpty, so a head is an obstacle as a body segment
// is (PlaySessionTest.ARunStartsWithFiveCandlesFromItsSeedAndTheSnakeReadyToGo pins the 38).
enum class Heading : Cell {
    Left = 37,
    Up = 38,
    Right = 39,
    Down = 40,
};

// The code the board holds at the head's cell.
inline constexpr Cell HeadCell(Heading heading) {
    return static_cast<Cell>(heading);
}

// The cell one step from square in the heading; it may lie off the field.
inline constexpr Square Neighbour(Square square, Heading heading) {
    switch (heading) {
        case Heading::Left:
            return {square.column - 1, square.row};
        case Heading::Up:
            return {square.column, square.row - 1};
        case Heading::Right:
            return {square.column + 1, square.row};
        case Heading::Down:
            return {square.column, square.row + 1};
    }
    return square;  // no heading yet: the head stays where it is
}

}  // namespace glimmertail
