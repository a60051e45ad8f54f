#include "qt/widgets/SpriteSet.h"

#include <QImage>
#include <QString>

#include "qt/widgets/PictureDensity.h"

namespace glimmertail {
namespace {

// Icons carry their own mask; Qt's icon reader turns it into alpha.
QImage LoadIcon(const QString& path) {
    return QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Bitmaps have no mask: the colour of the lower-left pixel is their background.
QImage LoadKeyedBitmap(const QString& path) {
    QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
    if (image.isNull()) {
        return {};
    }
    const QRgb background = image.pixel(0, image.height() - 1) | 0xFF000000u;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] | 0xFF000000u) == background) {
                line[x] = qRgba(0, 0, 0, 0);
            } else {
                line[x] |= 0xFF000000u;
            }
        }
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The field places its sprites in device pixels itself, so a picture's own density is only
// where it came from: the pixmap is drawn pixel for pixel.
QPixmap AtSide(QImage image, int side) {
    if (!image.isNull() && image.width() != side) {
        // After the transparency is applied, so the edges fade into the field, not into black.
        image = image.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    image.setDevicePixelRatio(1);
    return QPixmap::fromImage(image);
}

// The smallest rectangle that holds every pixel of the picture with any alpha.
PixelRect Inked(const QPixmap& sprite) {
    const QImage image = sprite.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 0) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return {ink.left(), ink.top(), ink.width(), ink.height()};
}

}  // namespace

SpriteSet SpriteSet::Load() {
    return Load(SpriteSize);
}

SpriteSet SpriteSet::Load(int side) {
    const int density = DensityFor(qreal(side) / SpriteSize);
    auto icon = [&](const char* path) {
        return AtSide(LoadIcon(AtDensity(QString::fromLatin1(path), density)), side);
    };
    auto bitmap = [&](const char* path) {
        return AtSide(LoadKeyedBitmap(AtDensity(QString::fromLatin1(path), density)), side);
    };
    SpriteSet sprites;
    sprites.bearUp = icon(":/assets/BearUp.ico");
    sprites.bearRight = bitmap(":/assets/BearRight.bmp");
    sprites.bearLeft = bitmap(":/assets/BearLeft.bmp");
    sprites.bearDown = bitmap(":/assets/BearDown.bmp");
    sprites.bodyCandle = bitmap(":/assets/BodyCandle.bmp");
    sprites.candle = icon(":/assets/Candle.ico");
    sprites.side = side;
    for (std::size_t picture = 0; picture < FieldPictureCount; ++picture) {
        sprites.inks[picture] = Inked(sprites.Of(static_cast<FieldPicture>(picture)));
    }
    return sprites;
}

const QPixmap& SpriteSet::Of(FieldPicture picture) const {
    switch (picture) {
        case FieldPicture::BearUp:
            return bearUp;
        case FieldPicture::BearRight:
            return bearRight;
        case FieldPicture::BearLeft:
            return bearLeft;
        case FieldPicture::BearDown:
            return bearDown;
        case FieldPicture::BodyCandle:
            return bodyCandle;
        case FieldPicture::Candle:
            break;
    }
    return candle;
}

}  // namespace glimmertail
