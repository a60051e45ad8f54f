#include "BoardPainter.h"

namespace glimmertail {

void PaintBoard(QPainter& painter, const Grid& board, const SpriteSet& sprites) {
    for (int row = 1; row <= FieldRows; ++row) {
        for (int column = 1; column <= FieldColumns; ++column) {
            if (const QPixmap* sprite = sprites.ForCell(board.At(column, row))) {
                painter.drawPixmap(CellPitch * (column - 1), CellPitch * (row - 1), *sprite);
            }
        }
    }
}

}  // namespace glimmertail
