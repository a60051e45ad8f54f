/*
 * Converts rectangles between Qt's logical pixels and a FieldGeometry's device pixels, rounding
 * outward each way so that no touched pixel is lost.
 */
#include "qt/widgets/FieldLayout.h"

#include <QRectF>

#include <cmath>

namespace glimmertail {

FieldLayout::FieldLayout(QSize canvas, qreal devicePixelRatio)
    : geometry_(canvas.width(), canvas.height(), devicePixelRatio) {}

PixelRect FieldLayout::ToDevice(const QRect& logical) const {
    const qreal ratio = DevicePixelRatio();
    const int left = static_cast<int>(std::floor(logical.left() * ratio));
    const int top = static_cast<int>(std::floor(logical.top() * ratio));
    // right() is inclusive, hence the +1. For example, at ratio 1.5 the logical columns 1 to 2
    // give device left 1 and width 4.
    const int right = static_cast<int>(std::ceil((logical.right() + 1) * ratio));
    const int bottom = static_cast<int>(std::ceil((logical.bottom() + 1) * ratio));
    return {left, top, right - left, bottom - top};
}

QRect FieldLayout::ToLogical(const PixelRect& device) const {
    const qreal ratio = DevicePixelRatio();
    // toAlignedRect rounds outward to whole logical pixels.
    return QRectF(device.left / ratio, device.top / ratio, device.width / ratio,
                  device.height / ratio)
        .toAlignedRect();
}

QRect FieldLayout::SpriteRect(int column, int row) const {
    return ToLogical(geometry_.SpriteRect(column, row));
}

}  // namespace glimmertail
