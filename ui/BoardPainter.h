#pragma once

#include <QPainter>

#include "SpriteSet.h"
#include "game/Grid.h"

namespace glimmertail {

// Cells are 30 pixels apart while sprites are 32 square, so each sprite overlaps its right and
// lower neighbours by two pixels; drawing row by row from the top left lets later cells win.
inline constexpr int CellPitch = 30;

// Draws every cell of the board with its sprite at the painter's origin.
void PaintBoard(QPainter& painter, const Grid& board, const SpriteSet& sprites);

}  // namespace glimmertail
