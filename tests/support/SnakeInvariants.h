#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstddef>

#include "game/Grid.h"
#include "game/SnakeGame.h"

namespace glimmertail::testing {

// The board as it must look after a compose, worked out from the candles and the segments
// without asking the game: the snake covers the candles, the body covers the head.
inline Grid ExpectedBoard(const SnakeGame& game) {
    Grid board = game.Candles();
    board.At(game.Segment(1)) = HeadCell(game.Direction());
    for (int k = 2; k <= game.SnakeLength(); ++k) {
        board.At(game.Segment(k)) = CellBody;
    }
    return board;
}

// Whether a segment of the snake stands on [column, row].
inline bool SnakeCovers(const SnakeGame& game, Square square) {
    for (int k = 1; k <= game.SnakeLength(); ++k) {
        if (game.Segment(k) == square) {
            return true;
        }
    }
    return false;
}

// The state every tick must leave behind: a snake of 1 to 816 segments on distinct cells of
// the field, and a board that shows exactly the candles and that snake.
inline ::testing::AssertionResult SnakeIsWhole(const SnakeGame& game) {
    if (game.SnakeLength() < 1 || game.SnakeLength() > FieldCells) {
        return ::testing::AssertionFailure() << "length " << game.SnakeLength();
    }
    std::array<int, FieldCells> standing{};  // segment number on each cell, 0 if none
    for (int k = 1; k <= game.SnakeLength(); ++k) {
        const int column = game.Segment(k).column;
        const int row = game.Segment(k).row;
        if (!InsideField(column, row)) {
            return ::testing::AssertionFailure()
                   << "segment " << k << " off the field at [" << column << ", " << row << "]";
        }
        int& other = standing[static_cast<std::size_t>((column - 1) * FieldRows + (row - 1))];
        if (other != 0) {
            return ::testing::AssertionFailure() << "segments " << other << " and " << k
                                                 << " share [" << column << ", " << row << "]";
        }
        other = k;
    }
    if (!(game.Board() == ExpectedBoard(game))) {
        return ::testing::AssertionFailure() << "the board does not show the candles and the snake";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace glimmertail::testing
