#pragma once

#include <QPainter>
#include <QRect>
#include <QRegion>

#include "SpriteSet.h"
#include "game/Grid.h"

namespace glimmertail {

// Cells are 30 pixels apart while sprites are 32 square, so each sprite overlaps its right and
// lower neighbours by two pixels; drawing row by row from the top left lets later cells win.
inline constexpr int CellPitch = 30;

// The pixels a cell's sprite covers.
inline QRect SpriteRect(int column, int row) {
    return QRect(CellPitch * (column - 1), CellPitch * (row - 1), SpriteSize, SpriteSize);
}

// Draws every cell of the board with its sprite at the painter's origin.
void PaintBoard(QPainter& painter, const Grid& board, const SpriteSet& sprites);

// Draws, in the same order, only the cells whose sprites reach into the area. On a painter
// clipped to the area over a black background this gives exactly the pixels of a whole paint.
void PaintBoard(QPainter& painter, const Grid& board, const SpriteSet& sprites,
                const QRegion& area);

// The pixels whose picture differs between two boards: the sprites of the cells that changed.
QRegion ChangedArea(const Grid& before, const Grid& after);

}  // namespace glimmertail
