#include "qt/widgets/FieldPainter.h"

#include <cmath>

namespace glimmertail {
namespace {

// Draws the cell's picture where it reaches into the piece of the area being painted. Most
// pictures have a transparent margin at least as wide as their overlap with the next cell's, and
// a picture's transparent pixels change nothing: a neighbour whose ink stays outside the piece is
// left out.
void DrawCell(QPainter& painter, const Grid& board, const SpriteSet& sprites, QPoint at, int column,
              int row, const QRect& piece) {
    if (const QPixmap* sprite = sprites.ForCell(board.At(column, row))) {
        if (sprites.InkOf(*sprite).translated(at).intersects(piece)) {
            painter.drawPixmap(at, *sprite);
        }
    }
}

// The device pixels a logical rectangle touches.
QRect DevicePixels(const QRect& logical, qreal ratio) {
    const int left = static_cast<int>(std::floor(logical.left() * ratio));
    const int top = static_cast<int>(std::floor(logical.top() * ratio));
    const int right = static_cast<int>(std::ceil((logical.right() + 1) * ratio));
    const int bottom = static_cast<int>(std::ceil((logical.bottom() + 1) * ratio));
    return QRect(left, top, right - left, bottom - top);
}

// The logical pixels that cover a device rectangle.
QRect LogicalPixels(const QRect& device, qreal ratio) {
    const int left = static_cast<int>(std::floor(device.left() / ratio));
    const int top = static_cast<int>(std::floor(device.top() / ratio));
    const int right = static_cast<int>(std::ceil((device.right() + 1) / ratio));
    const int bottom = static_cast<int>(std::ceil((device.bottom() + 1) / ratio));
    return QRect(left, top, right - left, bottom - top);
}

}  // namespace

void PaintBoard(QPainter& painter, const Grid& board, const SpriteSet& sprites,
                const FieldLayout& layout, const QRegion& area) {
    const qreal ratio = layout.DevicePixelRatio();
    // In device pixels, where the layout places the sprites, so each is blitted as it is.
    painter.save();
    painter.scale(1 / ratio, 1 / ratio);
    // A tick's area is a few separate sprites: under a clip of many rectangles every blit takes
    // the raster engine's slow path, under one rectangle its fast one. So the area is cut into
    // rectangles that never overlap, each painted on its own with every cell that reaches into
    // it, in the order of a whole paint: each pixel is painted once, as a whole paint paints it.
    QRegion painted;
    for (const QRect& rect : area) {
        const QRect device = DevicePixels(rect, ratio);
        const QRegion part = QRegion(device).subtracted(painted);
        painted += device;
        for (const QRect& piece : part) {
            const auto [columns, rows] = layout.CellsReaching(LogicalPixels(piece, ratio));
            painter.save();
            painter.setClipRect(piece, Qt::IntersectClip);
            for (int row = rows.first; row <= rows.second; ++row) {
                for (int column = columns.first; column <= columns.second; ++column) {
                    DrawCell(painter, board, sprites,
                             layout.DeviceSpriteRect(column, row).topLeft(), column, row, piece);
                }
            }
            painter.restore();
        }
    }
    for (const QRect& edge : {layout.RightEdge(), layout.BottomEdge()}) {
        if (painted.intersects(edge)) {
            painter.fillRect(edge, FieldEdgeColour);
        }
    }
    painter.restore();
}

}  // namespace glimmertail
