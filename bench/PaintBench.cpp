// What painting the field costs, against a bare loop that draws the same prepared pixmaps: the
// most the raster engine can do.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPoint>

#include <vector>

#include "BenchGame.h"
#include "ui/BoardPainter.h"
#include "ui/SpriteSet.h"

namespace glimmertail::bench {
namespace {

// Room for the whole field, the last row's and column's overhang included, in the format of a
// window's backing store on a 24-bit X screen.
QImage FieldImage() {
    QImage image(CellPitch * (FieldColumns - 1) + SpriteSize,
                 CellPitch * (FieldRows - 1) + SpriteSize, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

Grid EmptyBoard() {
    return Grid();
}

// A snake of 100 and five candles off its body.
Grid TypicalBoard() {
    TourGame tour(100);
    SnakeGame& game = tour.Game();
    for (const auto& [column, row] : {std::pair{5, 20}, {12, 14}, {20, 9}, {28, 17}, {33, 22}}) {
        game.Candles.At(column, row) = CellCandle;
    }
    game.ComposeBoard();
    return game.Board;
}

Grid FullBoard() {
    TourGame tour(FieldCells);
    return tour.Game().Board;
}

// One set of sprites and one image for every frame benchmark: how the rows of the two fall in
// memory moves the raster engine's speed by a third, so all must share the same.
struct Canvas {
    SpriteSet sprites = SpriteSet::Load();
    QImage image = FieldImage();
};

Canvas& Shared() {
    static Canvas canvas;
    return canvas;
}

void PaintBench(benchmark::State& state, const Grid& board) {
    const SpriteSet& sprites = Shared().sprites;
    QImage& image = Shared().image;
    QPainter painter(&image);
    for (auto _ : state) {
        PaintBoard(painter, board, sprites);
    }
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
}

void BM_PaintEmptyField(benchmark::State& state) {
    PaintBench(state, EmptyBoard());
}
void BM_PaintTypicalField(benchmark::State& state) {
    PaintBench(state, TypicalBoard());
}
void BM_PaintFullField(benchmark::State& state) {
    PaintBench(state, FullBoard());
}
BENCHMARK(BM_PaintEmptyField)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintTypicalField)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintFullField)->Unit(benchmark::kMicrosecond);

// The full field's 816 sprites, looked up beforehand and drawn one after another.
void BM_DrawFullFieldPixmapsBare(benchmark::State& state) {
    const SpriteSet& sprites = Shared().sprites;
    const Grid board = FullBoard();
    struct Placed {
        QPoint at;
        const QPixmap* pixmap;
    };
    std::vector<Placed> placed;
    for (int row = 1; row <= FieldRows; ++row) {
        for (int column = 1; column <= FieldColumns; ++column) {
            placed.push_back({QPoint(CellPitch * (column - 1), CellPitch * (row - 1)),
                              sprites.ForCell(board.At(column, row))});
        }
    }
    QImage& image = Shared().image;
    QPainter painter(&image);
    for (auto _ : state) {
        for (const Placed& sprite : placed) {
            painter.drawPixmap(sprite.at, *sprite.pixmap);
        }
    }
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(BM_DrawFullFieldPixmapsBare)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace glimmertail::bench
