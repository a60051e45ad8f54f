#include "qt/widgets/FieldPainter.h"

#include <array>

namespace glimmertail {
namespace {

void DrawCell(QPainter& painter, const Grid& board, const SpriteSet& sprites, QPoint at, int column,
              int row) {
    if (const QPixmap* sprite = sprites.ForCell(board.At(column, row))) {
        painter.drawPixmap(at, *sprite);
    }
}

}  // namespace

void PaintBoard(QPainter& painter, const Grid& board, const SpriteSet& sprites,
                const FieldLayout& layout, const QRegion& area) {
    // Which cells reach into the area; each is drawn once, in the order of a whole paint.
    std::array<bool, FieldCells> wanted{};
    auto at = [](int column, int row) {
        return static_cast<std::size_t>((row - 1) * FieldColumns + (column - 1));
    };
    for (const QRect& rect : area) {
        const auto [columns, rows] = layout.CellsReaching(rect);
        for (int row = rows.first; row <= rows.second; ++row) {
            for (int column = columns.first; column <= columns.second; ++column) {
                wanted[at(column, row)] = true;
            }
        }
    }

    // In device pixels, where the layout places the sprites, so each is blitted as it is.
    painter.save();
    painter.scale(1 / layout.DevicePixelRatio(), 1 / layout.DevicePixelRatio());
    for (int row = 1; row <= FieldRows; ++row) {
        for (int column = 1; column <= FieldColumns; ++column) {
            if (wanted[at(column, row)]) {
                DrawCell(painter, board, sprites, layout.DeviceSpriteRect(column, row).topLeft(),
                         column, row);
            }
        }
    }
    painter.fillRect(layout.RightEdge(), FieldEdgeColour);
    painter.fillRect(layout.BottomEdge(), FieldEdgeColour);
    painter.restore();
}

}  // namespace glimmertail
