/*
 * Maps cell codes to pictures and grows a FieldPaint's area one rectangle at a time. Include
 * records the cells reached both as a per-cell bit set and as bounding row and column spans, so
 * ForEachSprite walks only that box and skips unreached cells inside it.
 */
#include "presentation/FieldPaint.h"

#include <algorithm>

#include "game/Heading.h"

namespace glimmertail {

std::optional<FieldPicture> PictureOf(Cell cell) {
    // Codes not listed, empty cells among them, give no picture and are skipped by both sprite
    // walks.
    switch (cell) {
        case CellBody:
            return FieldPicture::BodyCandle;
        case HeadCell(Heading::Left):
            return FieldPicture::BearLeft;
        case HeadCell(Heading::Up):
            return FieldPicture::BearUp;
        case HeadCell(Heading::Right):
            return FieldPicture::BearRight;
        case HeadCell(Heading::Down):
            return FieldPicture::BearDown;
        case CellCandle:
            return FieldPicture::Candle;
        default:
            return std::nullopt;
    }
}

void FieldPaint::Include(const PixelRect& rect) {
    const auto [columns, rows] = geometry_.CellsReaching(rect);
    // An empty span leaves the bounds as they were, and the loops below then run zero times.
    if (columns.first <= columns.last && rows.first <= rows.last) {
        reachedRows_ = {std::min(reachedRows_.first, rows.first),
                        std::max(reachedRows_.last, rows.last)};
        reachedColumns_ = {std::min(reachedColumns_.first, columns.first),
                           std::max(reachedColumns_.last, columns.last)};
    }
    for (int row = rows.first; row <= rows.last; ++row) {
        for (int column = columns.first; column <= columns.last; ++column) {
            reached_[Index(column, row)] = true;
        }
    }
    // Only this one rectangle covering from 0,0 to the last sprite's far corner sets the flag, and
    // nothing clears it; the edge lines lie beyond that corner and are not required.
    const PixelRect last = geometry_.SpriteRect(FieldColumns, FieldRows);
    if (rect.left <= 0 && rect.top <= 0 && rect.Right() >= last.Right() &&
        rect.Bottom() >= last.Bottom()) {
        wholeField_ = true;
    }
}

}  // namespace glimmertail
