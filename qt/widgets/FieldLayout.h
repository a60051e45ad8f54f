#pragma once

#include <QRect>
#include <QSize>
#include <QtGlobal>

#include "presentation/FieldGeometry.h"

namespace glimmertail {

// Every pixel a sprite can cover at full size (see FieldGeometry).
inline constexpr QSize FullFieldSize(FullFieldWidth, FullFieldHeight);

// Where the field falls on a canvas (FieldGeometry), with the way between Qt's logical pixels,
// in which widgets are painted and repaint areas are given, and the geometry's device pixels.
class FieldLayout {
  public:
    // 1:1 on an ordinary screen, as when painting into an image.
    FieldLayout() = default;
    // On a canvas of the given size in logical pixels, on a screen with the given density.
    FieldLayout(QSize canvas, qreal devicePixelRatio);

    const FieldGeometry& Geometry() const { return geometry_; }
    qreal DevicePixelRatio() const { return geometry_.DevicePixelRatio(); }
    // The side of every sprite, in device pixels.
    int SpriteSide() const { return geometry_.SpriteSide(); }

    // The device pixels a logical rectangle of the canvas touches, rounded outward.
    PixelRect ToDevice(const QRect& logical) const;
    // The logical pixels that hold a rectangle of device pixels, rounded outward: what to
    // repaint for it.
    QRect ToLogical(const PixelRect& device) const;
    // A cell's sprite in logical pixels, rounded outward, as ToLogical gives it: what a change of
    // the cell repaints, worked out cell by cell for the tests to compare with the window's own
    // repaints (ShownField's sprites through ToLogical).
    QRect SpriteRect(int column, int row) const;

    bool operator==(const FieldLayout&) const = default;

  private:
    FieldGeometry geometry_;
};

}  // namespace glimmertail
