#include "BoardPainter.h"

#include <algorithm>
#include <array>

namespace glimmertail {
namespace {

// The first and last cell (1-based, clamped to the field) whose sprites reach into the pixel
// span [from, to].
std::pair<int, int> CellSpan(int from, int to, int cells) {
    // Cell n covers pixels CellPitch * (n - 1) up to CellPitch * (n - 1) + SpriteSize - 1.
    const int first = std::max(1, (from - (SpriteSize - CellPitch)) / CellPitch + 1);
    const int last = std::min(cells, to / CellPitch + 1);
    return {first, last};
}

void DrawCell(QPainter& painter, const Grid& board, const SpriteSet& sprites, int column, int row) {
    if (const QPixmap* sprite = sprites.ForCell(board.At(column, row))) {
        painter.drawPixmap(CellPitch * (column - 1), CellPitch * (row - 1), *sprite);
    }
}

}  // namespace

void PaintBoard(QPainter& painter, const Grid& board, const SpriteSet& sprites) {
    for (int row = 1; row <= FieldRows; ++row) {
        for (int column = 1; column <= FieldColumns; ++column) {
            DrawCell(painter, board, sprites, column, row);
        }
    }
}

void PaintBoard(QPainter& painter, const Grid& board, const SpriteSet& sprites,
                const QRegion& area) {
    // Which cells reach into the area; each is drawn once, in the order of a whole paint.
    std::array<bool, FieldCells> wanted{};
    auto at = [](int column, int row) {
        return static_cast<std::size_t>((row - 1) * FieldColumns + (column - 1));
    };
    for (const QRect& rect : area) {
        const auto [firstColumn, lastColumn] = CellSpan(rect.left(), rect.right(), FieldColumns);
        const auto [firstRow, lastRow] = CellSpan(rect.top(), rect.bottom(), FieldRows);
        for (int row = firstRow; row <= lastRow; ++row) {
            for (int column = firstColumn; column <= lastColumn; ++column) {
                wanted[at(column, row)] = true;
            }
        }
    }
    for (int row = 1; row <= FieldRows; ++row) {
        for (int column = 1; column <= FieldColumns; ++column) {
            if (wanted[at(column, row)]) {
                DrawCell(painter, board, sprites, column, row);
            }
        }
    }
}

QRegion ChangedArea(const Grid& before, const Grid& after) {
    QRegion area;
    for (int column = 1; column <= FieldColumns; ++column) {
        for (int row = 1; row <= FieldRows; ++row) {
            if (before.At(column, row) != after.At(column, row)) {
                area += SpriteRect(column, row);
            }
        }
    }
    return area;
}

}  // namespace glimmertail
