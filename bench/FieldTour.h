#pragma once

#include "game/Grid.h"
#include "game/Heading.h"
#include "game/SnakeGame.h"

namespace glimmertail::bench {

// A closed path through every cell of the field, each step to a neighbour: along the top row,
// back and forth over columns 2 to 34 row by row, and home up column 1. A snake of up to 815
// segments laid along it and steered along it never runs into anything.

// The heading that follows the tour on from the square.
Heading TourHeading(Square square);

// Lays a snake of the given length along the tour from the top-left cell, heading on along it,
// with no candles: it would eat them and grow.
void LayOutOnTour(SnakeGame& game, int length);

// Steers the snake's next step along the tour.
inline void SteerAlongTour(SnakeGame& game) {
    game.Steer(TourHeading(game.Segment(1)));
}

}  // namespace glimmertail::bench
