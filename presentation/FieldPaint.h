#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <optional>

#include "game/Cells.h"
#include "game/Grid.h"
#include "presentation/FieldGeometry.h"
#include "presentation/RgbColour.h"

namespace glimmertail {

// The six pictures the field is drawn with.
enum class FieldPicture { BearUp, BearRight, BearLeft, BearDown, BodyCandle, Candle };
inline constexpr std::size_t FieldPictureCount = 6;

// Where each picture has ink, any pixel not wholly transparent, in its own pixels at the size it
// is drawn, in the order of FieldPicture. Drawn anywhere else a picture changes nothing.
using PictureInks = std::array<PixelRect, FieldPictureCount>;

// The picture a cell of the field shows: the body's candle, the bear's face turned the way the
// head goes, or a lit candle; none for an empty cell or a code with no picture.
std::optional<FieldPicture> PictureOf(Cell cell);

// The lines at the field's right and bottom edges: dim, so they mark the wall without drawing
// the eye from the field.
inline constexpr RgbColour FieldEdgeColour{64, 64, 64};

// What one paint of the field draws, over an area of the canvas already filled black: the sprites
// of the cells that reach into the area, each once, in the order of a whole paint, then the
// field's edge lines. Clipped to the area, this gives exactly the pixels of a whole paint.
class FieldPaint {
  public:
    explicit FieldPaint(const FieldGeometry& geometry) : geometry_(geometry) {}

    // Adds a rectangle (device pixels) to the area; the area is all the rectangles given.
    void Include(const PixelRect& rect);

    // Calls draw(picture, place) for every sprite to draw: row by row from the top, each row from
    // the left, so that where sprites overlap the later one covers the earlier. `place` is the
    // sprite's rectangle in device pixels.
    template <typename Draw>
    void ForEachSprite(const Grid& field, Draw&& draw) const {
        for (int row = reachedRows_.first; row <= reachedRows_.last; ++row) {
            for (int column = reachedColumns_.first; column <= reachedColumns_.last; ++column) {
                if (!reached_[Index(column, row)]) {
                    continue;
                }
                if (const std::optional<FieldPicture> picture = PictureOf(field.At(column, row))) {
                    draw(*picture, geometry_.SpriteRect(column, row));
                }
            }
        }
    }

    // The same sprites for one piece of the area, a rectangle in device pixels, and only those
    // whose ink reaches into it: the pictures' transparent margins cover where neighbours
    // overlap, so most neighbours of a changed cell add nothing there. Painted piece by piece,
    // each under a clip of that piece alone and no two pieces overlapping, this also gives
    // exactly the pixels of a whole paint.
    template <typename Draw>
    void ForEachSpriteIn(const PixelRect& piece, const Grid& field, const PictureInks& inks,
                         Draw&& draw) const {
        const auto [columns, rows] = geometry_.CellsReaching(piece);
        for (int row = rows.first; row <= rows.last; ++row) {
            for (int column = columns.first; column <= columns.last; ++column) {
                const std::optional<FieldPicture> picture = PictureOf(field.At(column, row));
                if (!picture) {
                    continue;
                }
                const PixelRect place = geometry_.SpriteRect(column, row);
                const PixelRect& ink = inks[static_cast<std::size_t>(*picture)];
                if (Meet({place.left + ink.left, place.top + ink.top, ink.width, ink.height},
                         piece)) {
                    draw(*picture, place);
                }
            }
        }
    }

    // The edge lines, right then bottom, to fill with FieldEdgeColour after the sprites.
    std::array<PixelRect, 2> Edges() const {
        return {geometry_.RightEdge(), geometry_.BottomEdge()};
    }

    const FieldGeometry& Geometry() const { return geometry_; }
    // Whether one rectangle of the area holds every pixel of every sprite, so that the paint
    // leaves the whole field on screen as laid out now. An area made of pieces that together
    // hold it does not count: at worst that costs one more whole repaint.
    bool RenewsWholeField() const { return wholeField_; }

  private:
    static bool Meet(const PixelRect& a, const PixelRect& b) {
        return a.left < b.Right() && b.left < a.Right() && a.top < b.Bottom() && b.top < a.Bottom();
    }
    static std::size_t Index(int column, int row) {
        return static_cast<std::size_t>((row - 1) * FieldColumns + (column - 1));
    }

    FieldGeometry geometry_;
    std::bitset<FieldCells> reached_;
    // The rows and columns of every cell reached, so that a paint of a few cells looks at few.
    CellSpan reachedRows_{FieldRows + 1, 0};
    CellSpan reachedColumns_{FieldColumns + 1, 0};
    bool wholeField_ = false;
};

}  // namespace glimmertail
