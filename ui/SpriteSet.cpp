/*
 * Loads the six field sprites from resources and makes them transparent, then maps each cell code
 * to its sprite. Icons bring their own alpha, and bitmaps are colour-keyed on their lower-left
 * pixel.
 */
#include "SpriteSet.h"

#include <QImage>
#include <QString>

namespace glimmertail {
namespace {

// Icons carry their own mask; Qt's icon reader turns it into alpha.
QPixmap LoadIcon(const QString& path) {
    // A missing or unreadable resource gives a null image, and so a null pixmap.
    QImage image(path);
    return QPixmap::fromImage(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

// Bitmaps have no mask: the colour of the lower-left pixel is their background.
QPixmap LoadKeyedBitmap(const QString& path) {
    QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
    // A missing bitmap gives an empty pixmap rather than reading pixels from a null image.
    if (image.isNull()) {
        return {};
    }
    // The alpha byte is forced to opaque, so the key is compared on colour alone.
    const QRgb background = image.pixel(0, image.height() - 1) | 0xFF000000u;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Every pixel matching the key colour becomes fully transparent. Every other pixel is
            // made opaque, whatever alpha it was read with.
            if ((line[x] | 0xFF000000u) == background) {
                line[x] = qRgba(0, 0, 0, 0);
            } else {
                line[x] |= 0xFF000000u;
            }
        }
    }
    // Premultiplied alpha is the format QPainter draws fastest.
    return QPixmap::fromImage(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

}  // namespace

SpriteSet SpriteSet::Load() {
    SpriteSet sprites;
    sprites.BearUp = LoadIcon(QStringLiteral(":/assets/BearUp.ico"));
    sprites.BearRight = LoadKeyedBitmap(QStringLiteral(":/assets/BearRight.bmp"));
    sprites.BearLeft = LoadKeyedBitmap(QStringLiteral(":/assets/BearLeft.bmp"));
    sprites.BearDown = LoadKeyedBitmap(QStringLiteral(":/assets/BearDown.bmp"));
    sprites.BodyCandle = LoadKeyedBitmap(QStringLiteral(":/assets/BodyCandle.bmp"));
    sprites.Candle = LoadIcon(QStringLiteral(":/assets/Candle.ico"));
    return sprites;
}

// Returns pointers into this set, valid only as long as the set itself lives.
const QPixmap* SpriteSet::ForCell(Cell cell) const {
    switch (cell) {
        case CellBody:
            return &BodyCandle;
        case HeadCell(Heading::Left):
            return &BearLeft;
        case HeadCell(Heading::Up):
            return &BearUp;
        case HeadCell(Heading::Right):
            return &BearRight;
        case HeadCell(Heading::Down):
            return &BearDown;
        case CellCandle:
            return &Candle;
        // An empty cell or any unlisted code draws nothing.
        default:
            return nullptr;
    }
}

}  // namespace glimmertail
