#include "qt/widgets/FieldLayout.h"

#include <QRectF>

#include <algorithm>
#include <cmath>

namespace glimmertail {

FieldLayout::FieldLayout(QSize canvas, qreal devicePixelRatio) : ratio_(devicePixelRatio) {
    if (canvas.width() < FullFieldSize.width() || canvas.height() < FullFieldSize.height()) {
        scale_ = std::max<qreal>(0, std::min(qreal(canvas.width()) / FullFieldSize.width(),
                                             qreal(canvas.height()) / FullFieldSize.height()));
    }
    // Places and sides are rounded down, so the last sprites end within the canvas.
    devicePitch_ = CellPitch * scale_ * ratio_;
    side_ = std::max(1, static_cast<int>(std::floor(SpriteSize * scale_ * ratio_)));
}

int FieldLayout::CellLeft(int column) const {
    return static_cast<int>(std::floor(devicePitch_ * (column - 1)));
}

int FieldLayout::CellTop(int row) const {
    return CellLeft(row);
}

QRect FieldLayout::DeviceSpriteRect(int column, int row) const {
    return QRect(CellLeft(column), CellTop(row), side_, side_);
}

QRect FieldLayout::SpriteRect(int column, int row) const {
    const QRect device = DeviceSpriteRect(column, row);
    return QRectF(device.x() / ratio_, device.y() / ratio_, device.width() / ratio_,
                  device.height() / ratio_)
        .toAlignedRect();
}

std::pair<int, int> FieldLayout::Span(int from, int to, int cells) const {
    int first = 1;
    while (first <= cells && CellLeft(first) + side_ <= from) {
        ++first;
    }
    int last = cells;
    while (last >= 1 && CellLeft(last) > to) {
        --last;
    }
    return {first, last};
}

std::pair<std::pair<int, int>, std::pair<int, int>> FieldLayout::CellsReaching(
    const QRect& area) const {
    // Widened by a device pixel each way: however the platform rounds the area to device
    // pixels, no sprite that reaches into it is left out. Drawing one more is harmless.
    const int left = static_cast<int>(std::floor(area.left() * ratio_)) - 1;
    const int top = static_cast<int>(std::floor(area.top() * ratio_)) - 1;
    const int right = static_cast<int>(std::ceil((area.right() + 1) * ratio_));
    const int bottom = static_cast<int>(std::ceil((area.bottom() + 1) * ratio_));
    return {Span(left, right, FieldColumns), Span(top, bottom, FieldRows)};
}

QRect FieldLayout::RightEdge() const {
    const QRect last = DeviceSpriteRect(FieldColumns, FieldRows);
    const int width = std::max(1, static_cast<int>(std::lround(ratio_)));
    return QRect(last.right() + 1, 0, width, last.bottom() + 1 + width);
}

QRect FieldLayout::BottomEdge() const {
    const QRect last = DeviceSpriteRect(FieldColumns, FieldRows);
    const int width = std::max(1, static_cast<int>(std::lround(ratio_)));
    return QRect(0, last.bottom() + 1, last.right() + 1, width);
}

}  // namespace glimmertail
