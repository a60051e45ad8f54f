#pragma once

#include <QPainter>
#include <QRegion>

#include "game/Grid.h"
#include "presentation/FieldPaint.h"
#include "qt/widgets/FieldLayout.h"
#include "qt/widgets/SpriteSet.h"

namespace glimmertail {

// Paints what the field's paint draws for the area (logical pixels), where the layout puts it,
// with sprites of the layout's side. On a painter clipped to the area over a black background
// this gives exactly the pixels of a whole paint. Returns what was painted.
FieldPaint PaintField(QPainter& painter, const Grid& field, const SpriteSet& sprites,
                      const FieldLayout& layout, const QRegion& area);

}  // namespace glimmertail
