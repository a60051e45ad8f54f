#pragma once

#include <QPixmap>
#include <QRect>

#include <array>

#include "game/Heading.h"
#include "presentation/FieldGeometry.h"

namespace glimmertail {

// The six pictures the field is drawn with, at one size, loaded once and kept ready to blit.
struct SpriteSet {
    QPixmap bearUp;
    QPixmap bearRight;
    QPixmap bearLeft;
    QPixmap bearDown;
    QPixmap bodyCandle;
    QPixmap candle;
    int side = 0;  // in device pixels; none before loading
    // Where each picture has ink, any pixel not wholly transparent, in its own pixels, in the
    // order of the pictures above; empty before loading. Drawn anywhere else it changes nothing.
    std::array<QRect, 6> inks{};

    // The pictures as designed, 32 pixels square, transparency applied.
    static SpriteSet Load();
    // The pictures `side` device pixels square: of those drawn as designed, at two and at three
    // times the size, the smallest not to need enlarging (DensityFor), scaled smoothly when it is
    // not that size.
    static SpriteSet Load(int side);

    // The picture for a cell code, or null for an empty cell or a code with no picture.
    const QPixmap* ForCell(Cell cell) const;
    // Where one of the pictures above has ink.
    QRect InkOf(const QPixmap& sprite) const;
};

}  // namespace glimmertail
