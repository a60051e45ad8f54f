#pragma once

#include <utility>

#include "game/Grid.h"

namespace glimmertail {

// The side of a sprite as designed, in pixels.
inline constexpr int SpriteSize = 32;
// Cells are 30 pixels apart while sprites are 32 square, so each sprite overlaps its right and
// lower neighbours by two pixels; drawing row by row from the top left lets later cells win.
inline constexpr int CellPitch = 30;
// Every pixel a sprite can cover at full size: 1022 x 722, the last column's and row's sprites
// reaching two pixels past the 1020 x 720 of the cells. A canvas this large shows the field 1:1.
inline constexpr int FullFieldWidth = CellPitch * (FieldColumns - 1) + SpriteSize;
inline constexpr int FullFieldHeight = CellPitch * (FieldRows - 1) + SpriteSize;

// Every picture of the game comes as designed and at two and three times the size, for dense
// screens: 3 serves 225 to 300 % without blur.
inline constexpr int HighestDensity = 3;

// The density to draw from when a picture is shown at `scale` times its designed size: the
// lowest that is at least that large, so it is only ever scaled down; the highest there is
// when none is.
int DensityFor(double scale);

// A rectangle of device pixels: `left` and `top` included, `left + width` and `top + height` not.
struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int Right() const { return left + width; }
    int Bottom() const { return top + height; }
    bool operator==(const PixelRect&) const = default;
};

// A run of columns or rows, 1-based, `first` to `last`; empty when `first` is past `last`.
struct CellSpan {
    int first = 1;
    int last = 0;
};

// Where the field falls on a canvas: 1:1 at the top left when the canvas has room for it,
// otherwise scaled down evenly until it fits. Sprites are placed at whole device pixels, each
// the same size, so a sprite is the same picture wherever it stands and a repaint of part of
// the field gives exactly the pixels a whole repaint does. Places are in device pixels.
class FieldGeometry {
  public:
    // 1:1 on an ordinary screen, as when painting into an image.
    FieldGeometry() = default;
    // On a canvas of the given size in logical pixels, on a screen with the given density
    // (device pixels per logical pixel).
    FieldGeometry(double canvasWidth, double canvasHeight, double devicePixelRatio);

    double DevicePixelRatio() const { return ratio_; }
    // The side of every sprite.
    int SpriteSide() const { return side_; }

    // The pixels a cell's sprite covers.
    PixelRect SpriteRect(int column, int row) const;
    // The columns and rows whose sprites may reach into an area. Widened by a device pixel each
    // way: however the platform rounded the area to device pixels, no sprite that reaches into
    // it is left out. Drawing one more is harmless.
    std::pair<CellSpan, CellSpan> CellsReaching(const PixelRect& area) const;

    // The thin lines that show where the field ends, just beyond its last sprites' pixels.
    PixelRect RightEdge() const;
    PixelRect BottomEdge() const;

    bool operator==(const FieldGeometry&) const = default;

  private:
    int CellLeft(int column) const;
    CellSpan Span(int from, int to, int cells) const;
    int EdgeWidth() const;

    double ratio_ = 1;
    double scale_ = 1;
    double devicePitch_ = CellPitch;
    int side_ = SpriteSize;
};

}  // namespace glimmertail
