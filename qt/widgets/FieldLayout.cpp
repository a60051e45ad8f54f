#include "qt/widgets/FieldLayout.h"

#include <QRectF>

#include <cmath>

namespace glimmertail {
namespace {

QRect ToQRect(const PixelRect& rect) {
    return QRect(rect.left, rect.top, rect.width, rect.height);
}

}  // namespace

FieldLayout::FieldLayout(QSize canvas, qreal devicePixelRatio)
    : geometry_(canvas.width(), canvas.height(), devicePixelRatio) {}

QRect FieldLayout::DeviceSpriteRect(int column, int row) const {
    return ToQRect(geometry_.SpriteRect(column, row));
}

QRect FieldLayout::SpriteRect(int column, int row) const {
    const QRect device = DeviceSpriteRect(column, row);
    const qreal ratio = DevicePixelRatio();
    return QRectF(device.x() / ratio, device.y() / ratio, device.width() / ratio,
                  device.height() / ratio)
        .toAlignedRect();
}

std::pair<std::pair<int, int>, std::pair<int, int>> FieldLayout::CellsReaching(
    const QRect& area) const {
    const qreal ratio = DevicePixelRatio();
    const int left = static_cast<int>(std::floor(area.left() * ratio));
    const int top = static_cast<int>(std::floor(area.top() * ratio));
    const int right = static_cast<int>(std::ceil((area.right() + 1) * ratio));
    const int bottom = static_cast<int>(std::ceil((area.bottom() + 1) * ratio));
    const auto [columns, rows] = geometry_.CellsReaching({left, top, right - left, bottom - top});
    return {{columns.first, columns.last}, {rows.first, rows.last}};
}

QRect FieldLayout::RightEdge() const {
    return ToQRect(geometry_.RightEdge());
}

QRect FieldLayout::BottomEdge() const {
    return ToQRect(geometry_.BottomEdge());
}

}  // namespace glimmertail
