/*
 * Works out where each cell's sprite lands on a canvas, in device pixels, from one scale fixed at
 * construction. The constructor derives a device pitch and a common sprite side. Every placement,
 * the spans an area reaches, and the edge lines are then computed from these two through CellLeft.
 */
#include "presentation/FieldGeometry.h"

#include <algorithm>
#include <cmath>

namespace glimmertail {

// Rounds up, then clamps: 1.5 gives 2 and 2.25 gives 3, while 3.5 gives 4 and is cut to 3; zero or
// below gives 1.
int DensityFor(double scale) {
    const int density = static_cast<int>(std::ceil(scale));
    return std::clamp(density, 1, HighestDensity);
}

FieldGeometry::FieldGeometry(double canvasWidth, double canvasHeight, double devicePixelRatio)
    : ratio_(devicePixelRatio) {
    // Scale stays 1 when both sides have room, so a larger canvas never enlarges the field;
    // otherwise the tighter axis decides, and 511 x 722 gives min(0.5, 1) = 0.5.
    if (canvasWidth < FullFieldWidth || canvasHeight < FullFieldHeight) {
        scale_ =
            std::max(0.0, std::min(canvasWidth / FullFieldWidth, canvasHeight / FullFieldHeight));
    }
    // Places and sides are rounded down, so the last sprites end within the canvas.
    devicePitch_ = CellPitch * scale_ * ratio_;
    // At least one pixel, so a tiny canvas still draws: scale 0.5 at ratio 1 gives a side of 16
    // and a pitch of 15.
    side_ = std::max(1, static_cast<int>(std::floor(SpriteSize * scale_ * ratio_)));
}

int FieldGeometry::CellLeft(int column) const {
    return static_cast<int>(std::floor(devicePitch_ * (column - 1)));
}

PixelRect FieldGeometry::SpriteRect(int column, int row) const {
    return {CellLeft(column), CellLeft(row), side_, side_};
}

CellSpan FieldGeometry::Span(int from, int to, int cells) const {
    CellSpan span{1, cells};
    // Any area that misses the field leaves first past last, an empty span.
    while (span.first <= cells && CellLeft(span.first) + side_ <= from) {
        ++span.first;
    }
    while (span.last >= 1 && CellLeft(span.last) > to) {
        --span.last;
    }
    return span;
}

std::pair<CellSpan, CellSpan> FieldGeometry::CellsReaching(const PixelRect& area) const {
    // The area's exclusive right and bottom are passed as the inclusive `to`, widening that end by
    // one pixel too.
    return {Span(area.left - 1, area.Right(), FieldColumns),
            Span(area.top - 1, area.Bottom(), FieldRows)};
}

int FieldGeometry::EdgeWidth() const {
    // One logical pixel, rounded to device pixels: ratio 1.5 gives 2; a result of 0 is raised to
    // 1.
    return std::max(1, static_cast<int>(std::lround(ratio_)));
}

PixelRect FieldGeometry::RightEdge() const {
    // At 1:1 the last sprite is at 990,690 with side 32, so the right edge is at x 1022, 1 wide
    // and 723 tall.
    const PixelRect last = SpriteRect(FieldColumns, FieldRows);
    return {last.Right(), 0, EdgeWidth(), last.Bottom() + EdgeWidth()};
}

PixelRect FieldGeometry::BottomEdge() const {
    const PixelRect last = SpriteRect(FieldColumns, FieldRows);
    return {0, last.Bottom(), last.Right(), EdgeWidth()};
}

}  // namespace glimmertail
