#pragma once

#include <QRect>
#include <QSize>
#include <QtGlobal>

#include <utility>

#include "game/Grid.h"
#include "qt/widgets/SpriteSet.h"

namespace glimmertail {

// Cells are 30 pixels apart while sprites are 32 square, so each sprite overlaps its right and
// lower neighbours by two pixels; drawing row by row from the top left lets later cells win.
inline constexpr int CellPitch = 30;

// Every pixel a sprite can cover at full size: 1022 x 722, the last column's and row's sprites
// reaching two pixels past the 1020 x 720 of the cells. A canvas this large shows the field 1:1.
inline constexpr QSize FullFieldSize(CellPitch*(FieldColumns - 1) + SpriteSize,
                                     CellPitch*(FieldRows - 1) + SpriteSize);

// Where the field falls on a canvas: 1:1 at the top left when the canvas has room for it,
// otherwise scaled down evenly until it fits. Sprites are placed at whole device pixels, each
// the same size, so a sprite is the same picture wherever it stands and a repaint of part of
// the field gives exactly the pixels a whole repaint does. Positions here are in device pixels
// unless they say otherwise.
class FieldLayout {
  public:
    // 1:1 on an ordinary screen, as when painting into an image.
    FieldLayout() = default;
    // On a canvas of the given size in logical pixels, on a screen with the given density.
    FieldLayout(QSize canvas, qreal devicePixelRatio);

    qreal DevicePixelRatio() const { return ratio_; }
    // The side of every sprite.
    int SpriteSide() const { return side_; }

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
    int CellLeft(int column) const;
    int CellTop(int row) const;
    std::pair<int, int> Span(int from, int to, int cells) const;

    qreal ratio_ = 1;
    qreal scale_ = 1;
    qreal devicePitch_ = CellPitch;
    int side_ = SpriteSize;
};

}  // namespace glimmertail
