#pragma once

#include <QPixmap>

#include "presentation/FieldGeometry.h"
#include "presentation/FieldPaint.h"

namespace glimmertail {

// The six pictures the field is drawn with, at one size, loaded once and kept ready to blit.
struct SpriteSet {
    QPixmap bearUp;
    QPixmap bearRight;
    QPixmap bearLeft;
    QPixmap bearDown;
    QPixmap bodyCandle;
    QPixmap candle;
    int side = 0;        // in device pixels; none before loading
    PictureInks inks{};  // empty before loading

    // The pictures as designed, 32 pixels square, transparency applied.
    static SpriteSet Load();
    // The pictures `side` device pixels square: of those drawn as designed, at two and at three
    // times the size, the smallest not to need enlarging (DensityFor), scaled smoothly when it is
    // not that size.
    static SpriteSet Load(int side);

    // The pixmap that shows one of the field's pictures.
    const QPixmap& Of(FieldPicture picture) const;
};

}  // namespace glimmertail
