// When a change repaints only the changed cells' sprites and when the whole canvas: whole when the
// session says so, before anything was painted, and while the screen may not show the whole field
// laid out as now. At 1:1, cell [c, r]'s 32-pixel sprite stands at (30 (c - 1), 30 (r - 1)).

#include "presentation/ShownField.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace glimmertail {
namespace {

const FieldGeometry FullSize;               // 1:1
const FieldGeometry HalfSize(511, 361, 1);  // scaled to half, to fit a small window
const FieldGeometry Dense(1100, 800, 2);    // 1:1 on a screen of twice the density

FieldChange Cells(std::vector<Square> cells) {
    return {false, std::move(cells)};
}

const FieldChange Whole{true, {}};

// A paint of the whole canvas, or of one part of it, at a geometry.
FieldPaint PaintOfAll(const FieldGeometry& geometry) {
    FieldPaint paint(geometry);
    paint.Include({0, 0, 3000, 2000});
    return paint;
}

FieldPaint PaintOfPart(const FieldGeometry& geometry) {
    FieldPaint paint(geometry);
    paint.Include({100, 100, 50, 50});
    return paint;
}

std::vector<PixelRect> Sprites(const FieldRefresh& refresh) {
    return {refresh.sprites.begin(), refresh.sprites.end()};
}

TEST(ShownField, NothingPaintedYetRepaintsTheWhole) {
    ShownField shown;
    EXPECT_TRUE(shown.Refresh(Cells({{3, 4}}), FullSize).whole);
    EXPECT_TRUE(shown.Refresh(Cells({}), FullSize).whole);
    // A paint of part of the field alone does not show the whole of it.
    shown.Painted(PaintOfPart(FullSize));
    EXPECT_TRUE(shown.Refresh(Cells({{3, 4}}), FullSize).whole);
}

TEST(ShownField, AfterAWholePaintOnlyTheChangedCellsSprites) {
    ShownField shown;
    shown.Painted(PaintOfAll(FullSize));
    const FieldRefresh refresh = shown.Refresh(Cells({{3, 4}, {34, 24}, {1, 1}}), FullSize);
    EXPECT_FALSE(refresh.whole);
    const std::vector<PixelRect> expected = {{60, 90, 32, 32}, {990, 690, 32, 32}, {0, 0, 32, 32}};
    EXPECT_EQ(Sprites(refresh), expected);
    // Nothing changed: nothing to repaint.
    const FieldRefresh none = shown.Refresh(Cells({}), FullSize);
    EXPECT_FALSE(none.whole);
    EXPECT_TRUE(none.sprites.empty());
    // A paint of part of the field as laid out on screen changes nothing.
    shown.Painted(PaintOfPart(FullSize));
    EXPECT_EQ(Sprites(shown.Refresh(Cells({{2, 1}}), FullSize)),
              (std::vector<PixelRect>{{30, 0, 32, 32}}));
}

TEST(ShownField, TheSessionCanAskForTheWhole) {
    ShownField shown;
    shown.Painted(PaintOfAll(FullSize));
    EXPECT_TRUE(shown.Refresh(Whole, FullSize).whole);
    EXPECT_TRUE(shown.Refresh({true, {{3, 4}}}, FullSize).whole);
}

TEST(ShownField, ALayoutChangedSinceTheLastPaintRepaintsTheWhole) {
    for (const FieldGeometry& now : {HalfSize, Dense}) {
        ShownField shown;
        shown.Painted(PaintOfAll(FullSize));
        EXPECT_TRUE(shown.Refresh(Cells({{3, 4}}), now).whole);
        // Until the screen shows the whole field at the new layout: the cells are enough again.
        shown.Painted(PaintOfAll(now));
        const FieldRefresh refresh = shown.Refresh(Cells({{3, 4}}), now);
        EXPECT_FALSE(refresh.whole);
        EXPECT_EQ(Sprites(refresh), (std::vector<PixelRect>{now.SpriteRect(3, 4)}));
    }
}

TEST(ShownField, APartOfTheFieldPaintedAtAnotherLayoutLeavesAMixThatIsRepaintedWhole) {
    ShownField shown;
    shown.Painted(PaintOfAll(FullSize));
    shown.Painted(PaintOfPart(HalfSize));
    // The screen shows the field half at full size, half scaled: neither layout is on screen.
    EXPECT_TRUE(shown.Refresh(Cells({{3, 4}}), HalfSize).whole);
    EXPECT_TRUE(shown.Refresh(Cells({{3, 4}}), FullSize).whole);
}

TEST(ShownField, AWindowGrownAroundAFieldAtFullSizeKeepsItsLayout) {
    ShownField shown;
    shown.Painted(PaintOfAll(FieldGeometry(1100, 800, 1)));
    // Larger still, the field stays 1:1 at the top left: the same sprites in the same places.
    EXPECT_FALSE(shown.Refresh(Cells({{3, 4}}), FieldGeometry(1900, 1000, 1)).whole);
}

}  // namespace
}  // namespace glimmertail
