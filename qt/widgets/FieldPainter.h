#pragma once

#include <QColor>
#include <QPainter>
#include <QRegion>

#include "game/Grid.h"
#include "qt/widgets/FieldLayout.h"
#include "qt/widgets/SpriteSet.h"

namespace glimmertail {

// The lines at the field's right and bottom edges: dim, so they mark the wall without drawing
// the eye from the field.
inline const QColor FieldEdgeColour(64, 64, 64);

// Draws, in the same order, only the cells whose sprites reach into the area (logical pixels),
// where the layout puts them, with sprites of the layout's side; then the field's edges. On a
// painter clipped to the area over a black background this gives exactly the pixels of a whole
// paint.
void PaintBoard(QPainter& painter, const Grid& board, const SpriteSet& sprites,
                const FieldLayout& layout, const QRegion& area);

}  // namespace glimmertail
