#pragma once

#include <QRect>
#include <QSize>
#include <QtGlobal>

#include <utility>

#include "game/Grid.h"
#include "presentation/FieldGeometry.h"

namespace glimmertail {

// Every pixel a sprite can cover at full size (see FieldGeometry).
inline constexpr QSize FullFieldSize(FullFieldWidth, FullFieldHeight);

// Where the field falls on a canvas (FieldGeometry), in Qt's terms. Positions here are in device
// pixels unless they say otherwise.
class FieldLayout {
  public:
    // 1:1 on an ordinary screen, as when painting into an image.
    FieldLayout() = default;
    // On a canvas of the given size in logical pixels, on a screen with the given density.
    FieldLayout(QSize canvas, qreal devicePixelRatio);

    qreal DevicePixelRatio() const { return geometry_.DevicePixelRatio(); }
    // The side of every sprite.
    int SpriteSide() const { return geometry_.SpriteSide(); }

    // The pixels a cell's sprite covers.
    QRect DeviceSpriteRect(int column, int row) const;
    // The same in the canvas's logical pixels, rounded outward: what to repaint when the cell
    // changes.
    QRect SpriteRect(int column, int row) const;
    // The first and last cells (1-based) whose sprites may reach into a logical rectangle of
    // the canvas, as {{first column, last column}, {first row, last row}}; empty spans (first
    // greater than last) when none do.
    std::pair<std::pair<int, int>, std::pair<int, int>> CellsReaching(const QRect& area) const;

    // The thin lines that show where the field ends, just beyond its last sprites' pixels.
    QRect RightEdge() const;
    QRect BottomEdge() const;

    bool operator==(const FieldLayout&) const = default;

  private:
    FieldGeometry geometry_;
};

}  // namespace glimmertail
