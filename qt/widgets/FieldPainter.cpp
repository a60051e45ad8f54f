#include "qt/widgets/FieldPainter.h"

#include "qt/widgets/DesignColour.h"

namespace glimmertail {
namespace {

QRect ToQRect(const PixelRect& rect) {
    return QRect(rect.left, rect.top, rect.width, rect.height);
}

}  // namespace

FieldPaint PaintField(QPainter& painter, const Grid& field, const SpriteSet& sprites,
                      const FieldLayout& layout, const QRegion& area) {
    FieldPaint paint(layout.Geometry());
    for (const QRect& rect : area) {
        paint.Include(layout.ToDevice(rect));
    }

    // In device pixels, where the geometry places the sprites, so each is blitted as it is.
    painter.save();
    painter.scale(1 / layout.DevicePixelRatio(), 1 / layout.DevicePixelRatio());
    paint.ForEachSprite(field, [&](FieldPicture picture, const PixelRect& place) {
        painter.drawPixmap(QPoint(place.left, place.top), sprites.Of(picture));
    });
    const QColor edgeColour = ToQColor(FieldEdgeColour);
    for (const PixelRect& edge : paint.Edges()) {
        painter.fillRect(ToQRect(edge), edgeColour);
    }
    painter.restore();
    return paint;
}

}  // namespace glimmertail
