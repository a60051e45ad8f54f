#include "qt/widgets/FieldPainter.h"

#include "qt/widgets/DesignColour.h"

namespace glimmertail {
namespace {

QRect ToQRect(const PixelRect& rect) {
    return QRect(rect.left, rect.top, rect.width, rect.height);
}

PixelRect ToPixelRect(const QRect& rect) {
    return {rect.left(), rect.top(), rect.width(), rect.height()};
}

}  // namespace

FieldPaint PaintField(QPainter& painter, const Grid& field, const SpriteSet& sprites,
                      const FieldLayout& layout, const QRegion& area) {
    FieldPaint paint(layout.Geometry());

    // In device pixels, where the geometry places the sprites, so each is blitted as it is.
    painter.save();
    painter.scale(1 / layout.DevicePixelRatio(), 1 / layout.DevicePixelRatio());
    // A tick's area is a few separate sprites: under a clip of many rectangles every blit takes
    // the raster engine's slow path, under one rectangle its fast one. So the area is cut into
    // pieces that never overlap, each painted under a clip of its own.
    QRegion painted;
    for (const QRect& rect : area) {
        const PixelRect device = layout.ToDevice(rect);
        paint.Include(device);
        const QRegion pieces = QRegion(ToQRect(device)).subtracted(painted);
        painted += ToQRect(device);
        for (const QRect& piece : pieces) {
            painter.save();
            painter.setClipRect(piece, Qt::IntersectClip);
            paint.ForEachSpriteIn(ToPixelRect(piece), field, sprites.inks,
                                  [&](FieldPicture picture, const PixelRect& place) {
                                      painter.drawPixmap(QPoint(place.left, place.top),
                                                         sprites.Of(picture));
                                  });
            painter.restore();
        }
    }
    const QColor edgeColour = ToQColor(FieldEdgeColour);
    for (const PixelRect& edge : paint.Edges()) {
        if (painted.intersects(ToQRect(edge))) {
            painter.fillRect(ToQRect(edge), edgeColour);
        }
    }
    painter.restore();
    return paint;
}

}  // namespace glimmertail
