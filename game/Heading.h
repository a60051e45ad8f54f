#pragma once

#include <optional>

#include "game/Cells.h"
#include "game/Grid.h"

namespace glimmertail {

// Where the head goes next. The values are the head's cell codes on the board, and the score
// file's era gave them the arrow keys' numbers, so the board keeps them.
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

// The heading that takes one step from `from` to `to`, or nothing when they are not neighbours.
inline constexpr std::optional<Heading> HeadingTowards(Square from, Square to) {
    for (Heading heading : {Heading::Left, Heading::Up, Heading::Right, Heading::Down}) {
        if (Neighbour(from, heading) == to) {
            return heading;
        }
    }
    return std::nullopt;
}

}  // namespace glimmertail
