#pragma once

#include <QPixmap>

#include "game/Heading.h"

namespace glimmertail {

inline constexpr int SpriteSize = 32;

// The six pictures the field is drawn with, loaded once and kept ready to blit.
struct SpriteSet {
    QPixmap BearUp;
    QPixmap BearRight;
    QPixmap BearLeft;
    QPixmap BearDown;
    QPixmap BodyCandle;
    QPixmap Candle;

    // Loads the pictures from the program's resources, transparency applied.
    static SpriteSet Load();

    // The picture for a cell code, or null for an empty cell or a code with no picture.
    const QPixmap* ForCell(Cell cell) const;
};

}  // namespace glimmertail
