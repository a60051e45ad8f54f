// What a paint of the field draws: sprites row by row from the top left so later ones cover the
// two overlapping pixels of earlier ones, only those that reach the area and each once, the
// picture each cell shows, and the dim edge lines. At 1:1, cell [c, r]'s 32-pixel sprite stands at
// (30 (c - 1), 30 (r - 1)).

#include "presentation/FieldPaint.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

#include "game/Heading.h"

namespace glimmertail {
namespace {

struct Drawn {
    FieldPicture picture;
    PixelRect place;

    bool operator==(const Drawn&) const = default;
};

std::vector<Drawn> SpritesDrawn(const FieldPaint& paint, const Grid& field) {
    std::vector<Drawn> drawn;
    paint.ForEachSprite(field, [&](FieldPicture picture, const PixelRect& place) {
        drawn.push_back({picture, place});
    });
    return drawn;
}

// Where a cell's sprite stands at 1:1.
PixelRect SpriteAt(int column, int row) {
    return {30 * (column - 1), 30 * (row - 1), 32, 32};
}

Grid FullOf(Cell cell) {
    Grid field;
    for (int column = 1; column <= FieldColumns; ++column) {
        for (int row = 1; row <= FieldRows; ++row) {
            field.At(column, row) = cell;
        }
    }
    return field;
}

// The cells whose body candles a paint of the area draws, in the order drawn.
std::vector<Square> CellsDrawn(const std::vector<PixelRect>& area) {
    FieldPaint paint{FieldGeometry()};
    for (const PixelRect& rect : area) {
        paint.Include(rect);
    }
    std::vector<Square> cells;
    for (const Drawn& drawn : SpritesDrawn(paint, FullOf(CellBody))) {
        cells.push_back({drawn.place.left / 30 + 1, drawn.place.top / 30 + 1});
    }
    return cells;
}

TEST(FieldPaint, AWholePaintDrawsRowByRowFromTheTopLeft) {
    FieldPaint paint{FieldGeometry()};
    paint.Include({0, 0, FullFieldWidth, FullFieldHeight});
    const std::vector<Drawn> drawn = SpritesDrawn(paint, FullOf(CellBody));
    ASSERT_EQ(drawn.size(), 34u * 24u);
    std::size_t i = 0;
    for (int row = 1; row <= 24; ++row) {
        for (int column = 1; column <= 34; ++column) {
            EXPECT_EQ(drawn[i], (Drawn{FieldPicture::BodyCandle, SpriteAt(column, row)}))
                << "sprite " << i;
            ++i;
        }
    }
}

TEST(FieldPaint, EmptyCellsAndUnknownCodesDrawNothing) {
    Grid field;
    field.At(5, 2) = 7;
    field.At(3, 9) = CellCandle;
    field.At(30, 1) = HeadCell(Heading::Down);
    FieldPaint paint{FieldGeometry()};
    paint.Include({0, 0, FullFieldWidth, FullFieldHeight});
    const std::vector<Drawn> expected = {{FieldPicture::BearDown, SpriteAt(30, 1)},
                                         {FieldPicture::Candle, SpriteAt(3, 9)}};
    EXPECT_EQ(SpritesDrawn(paint, field), expected);
}

TEST(FieldPaint, DrawsTheCellsWhoseSpritesReachTheArea) {
    struct Case {
        const char* what;
        std::vector<PixelRect> area;
        std::vector<Square> cells;
    };
    const std::vector<Case> cases = {
        // x 55 to 64 lies in column 2's sprite (30 to 61) and column 3's (60 to 91); y 85 to 94
        // in row 3's (60 to 91) and row 4's (90 to 121). Row by row.
        {"across cell borders", {{55, 85, 10, 10}}, {{2, 3}, {3, 3}, {2, 4}, {3, 4}}},
        // Inside cell [2, 2]'s sprite alone, x and y 33 to 58, a pixel clear of its neighbours'
        // (0 to 31, and 60 on) each way.
        {"inside one sprite", {{33, 33, 26, 26}}, {{2, 2}}},
        {"two rectangles on one cell", {{35, 35, 5, 5}, {40, 40, 5, 5}}, {{2, 2}}},
        // The first reaches [3, 2] alone (x 64 on is past column 2's 61), the second [2, 2] and
        // [3, 2]: each is drawn once, [2, 2] first, as in a whole paint.
        {"overlapping rectangles, listed right to left",
         {{64, 40, 10, 5}, {40, 40, 25, 5}},
         {{2, 2}, {3, 2}}},
        // Opposite corners, the lower right given first: those two cells alone, top left first.
        {"two rectangles far apart", {{1000, 700, 10, 10}, {35, 35, 5, 5}}, {{2, 2}, {34, 24}}},
        // The last column's and row's sprites end at 1021 and 721; the area starts past them.
        {"beyond the field", {{1030, 0, 200, 900}, {0, 730, 1200, 100}}, {}},
        {"far beyond the field", {{5000, 5000, 10, 10}}, {}},
        // From (1000, 700) on, only the last cell's sprite (990 to 1021, 690 to 721) is there.
        {"over the field's far corner", {{1000, 700, 500, 500}}, {{34, 24}}},
        {"no area", {}, {}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(CellsDrawn(test.area), test.cells) << test.what;
    }
}

TEST(FieldPaint, EachCellShowsItsPicture) {
    struct Case {
        Cell cell;
        std::optional<FieldPicture> picture;
    };
    const Case cases[] = {
        {CellBody, FieldPicture::BodyCandle},
        {37, FieldPicture::BearLeft},
        {38, FieldPicture::BearUp},
        {39, FieldPicture::BearRight},
        {40, FieldPicture::BearDown},
        {CellCandle, FieldPicture::Candle},
        {CellEmpty, std::nullopt},
        {36, std::nullopt},
        {41, std::nullopt},
        {2, std::nullopt},
        {-2, std::nullopt},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(PictureOf(test.cell), test.picture) << "cell code " << test.cell;
    }
}

TEST(FieldPaint, TheEdgesAreDimGreyLinesJustPastTheLastSprites) {
    const FieldPaint paint{FieldGeometry()};
    // The last sprites end at 30 x 33 + 32 = 1022 and 30 x 23 + 32 = 722; a line of one pixel
    // beyond each, the right one reaching down over the corner.
    const std::array<PixelRect, 2> edges = paint.Edges();
    EXPECT_EQ(edges[0], (PixelRect{1022, 0, 1, 723}));
    EXPECT_EQ(edges[1], (PixelRect{0, 722, 1022, 1}));
    EXPECT_EQ(FieldEdgeColour.red, 64);
    EXPECT_EQ(FieldEdgeColour.green, 64);
    EXPECT_EQ(FieldEdgeColour.blue, 64);
}

TEST(FieldPaint, RenewsTheWholeFieldOnlyWhenOneRectangleHoldsEverySprite) {
    struct Case {
        const char* what;
        std::vector<PixelRect> area;
        bool whole;
    };
    const std::vector<Case> cases = {
        {"the field's sprites exactly", {{0, 0, 1022, 722}}, true},
        {"a canvas larger than the field", {{-5, -5, 1500, 1000}}, true},
        {"a pixel short at the right", {{0, 0, 1021, 722}}, false},
        {"a pixel short at the bottom", {{0, 0, 1022, 721}}, false},
        {"starting a pixel in", {{1, 0, 1021, 722}}, false},
        {"some cells", {{55, 85, 10, 10}}, false},
        {"two halves", {{0, 0, 511, 722}, {511, 0, 511, 722}}, false},
        {"a cell, then the whole", {{55, 85, 10, 10}, {0, 0, 1022, 722}}, true},
    };
    for (const Case& test : cases) {
        FieldPaint paint{FieldGeometry()};
        for (const PixelRect& rect : test.area) {
            paint.Include(rect);
        }
        EXPECT_EQ(paint.RenewsWholeField(), test.whole) << test.what;
    }
}

TEST(FieldPaint, AScaledFieldDrawsWhereItsGeometryPutsIt) {
    // Half the room: every place and side as the geometry gives them, in the same order.
    const FieldGeometry half(511, 361, 1);
    FieldPaint paint(half);
    paint.Include({0, 0, 511, 361});
    const std::vector<Drawn> drawn = SpritesDrawn(paint, FullOf(CellCandle));
    ASSERT_EQ(drawn.size(), 34u * 24u);
    EXPECT_EQ(drawn.front().place, (PixelRect{0, 0, 16, 16}));
    EXPECT_EQ(drawn[1].place, (PixelRect{15, 0, 16, 16}));
    EXPECT_EQ(drawn[34].place, (PixelRect{0, 15, 16, 16}));
    EXPECT_EQ(drawn.back().place, (PixelRect{495, 345, 16, 16}));
    EXPECT_TRUE(paint.RenewsWholeField());
}

// One piece of the area draws, in the order of a whole paint, the sprites whose ink reaches into
// it: a neighbour overlaps a cell by two pixels, so with ink to the sprite's edge the eight
// neighbours of [5, 5] all reach its middle's piece; with a transparent margin of two pixels,
// none does, and only [5, 5] is drawn. The same holds across and down the field.
TEST(FieldPaint, APieceDrawsOnlyTheSpritesWhoseInkReachesIt) {
    FieldPaint paint{FieldGeometry()};
    const Grid field = FullOf(CellBody);
    const PixelRect middle{120, 120, 32, 32};  // [5, 5]'s sprite, reached by its neighbours'
    auto drawnIn = [&](const PixelRect& piece, const PictureInks& inks) {
        std::vector<Square> cells;
        paint.ForEachSpriteIn(piece, field, inks, [&](FieldPicture, const PixelRect& place) {
            cells.push_back({place.left / 30 + 1, place.top / 30 + 1});
        });
        return cells;
    };
    PictureInks wholeSprites;
    PictureInks margined;
    wholeSprites.fill({0, 0, 32, 32});
    margined.fill({2, 2, 28, 28});

    const std::vector<Square> everyNeighbour = {{4, 4}, {5, 4}, {6, 4}, {4, 5}, {5, 5},
                                                {6, 5}, {4, 6}, {5, 6}, {6, 6}};
    EXPECT_EQ(drawnIn(middle, wholeSprites), everyNeighbour);
    EXPECT_EQ(drawnIn({122, 122, 28, 28}, margined), (std::vector<Square>{{5, 5}}));
    PictureInks thinMargin;
    thinMargin.fill({1, 1, 30, 30});
    struct Case {
        const char* what;
        PixelRect shared;
        std::vector<Square> bothCells;
    };
    // The two pixels [5, 5] shares with its neighbour: a two-pixel margin leaves them without
    // ink; with a one-pixel margin each sprite has ink in one of them, and both draw.
    const Case cases[] = {
        {"with [6, 5] on its right, x 150 and 151", {150, 130, 2, 2}, {{5, 5}, {6, 5}}},
        {"with [5, 6] below, y 150 and 151", {130, 150, 2, 2}, {{5, 5}, {5, 6}}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(drawnIn(test.shared, margined), std::vector<Square>{}) << test.what;
        EXPECT_EQ(drawnIn(test.shared, thinMargin), test.bothCells) << test.what;
    }
}

}  // namespace
}  // namespace glimmertail
