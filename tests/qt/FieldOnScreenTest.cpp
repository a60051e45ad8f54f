// How the field sits in the window on small, large and high-density screens. CTest runs these at
// an ordinary density and again at 2 and 1.25 device pixels per logical pixel, so every check is
// made in device pixels at the density of the screen the window is on.

#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "game/Heading.h"
#include "qt/app/GameStart.h"
#include "qt/widgets/FieldCanvas.h"
#include "qt/widgets/FieldPainter.h"
#include "qt/widgets/MainWindow.h"
#include "qt/widgets/SpriteSet.h"

using namespace glimmertail;

namespace {

// The field as designed: each cell's sprite at 30-pixel steps from the top left, row by row, so
// that later cells cover the two pixels where sprites overlap.
void PaintDesignedField(QPainter& painter, const Grid& board, const SpriteSet& sprites) {
    for (int row = 1; row <= FieldRows; ++row) {
        for (int column = 1; column <= FieldColumns; ++column) {
            if (const std::optional<FieldPicture> picture = PictureOf(board.At(column, row))) {
                painter.drawPixmap(QPoint(30 * (column - 1), 30 * (row - 1)), sprites.Of(*picture));
            }
        }
    }
}

// Every pixel a sprite can cover at full size.
constexpr int FieldWidth = 1022;
constexpr int FieldHeight = 722;

bool IsBlack(QRgb pixel) {
    return (pixel & 0xFFFFFFu) == 0;
}

bool IsEdge(QRgb pixel) {
    return QColor(pixel) == QColor(64, 64, 64);  // the edges' dim grey
}

// The smallest rectangle holding every pixel that is neither black nor the edges' grey.
QRect DrawnBounds(const QImage& image) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (!IsBlack(pixel) && !IsEdge(pixel)) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

int CountWhere(const QImage& image, const QRect& area, bool (*test)(QRgb)) {
    int count = 0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            count += test(image.pixel(x, y)) ? 1 : 0;
        }
    }
    return count;
}

// A picture as the field shows it, pixel for pixel: through its transparency onto black.
QImage OnBlack(QImage picture) {
    picture.setDevicePixelRatio(1);
    QImage image(picture.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.drawImage(0, 0, picture);
    return image;
}

// Candles in the four corners and the head in the middle, on a bare field.
Grid CornersAndHead() {
    Grid candles;
    for (Square corner :
         {Square{1, 1}, {FieldColumns, 1}, {1, FieldRows}, {FieldColumns, FieldRows}}) {
        candles.At(corner) = CellCandle;
    }
    return candles;
}

}  // namespace

class FieldOnScreenTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void theWholeFieldShowsEvenlyScaledToFit_data();
    void theWholeFieldShowsEvenlyScaledToFit();
    void theHeadIsDrawnFromThePictureForTheScreen();
    void withRoomToSpareTheFieldIsAsDesignedAndItsEdgesShow();

  private:
    // Shows the window with a canvas of the given logical size and the given board on it.
    void ShowWithCanvas(QSize canvas, const Grid& candles);
    // What the canvas shows, in device pixels.
    QImage Picture() const;
    qreal Ratio() const { return window_->Canvas()->devicePixelRatioF(); }

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<MainWindow> window_;
};

void FieldOnScreenTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    window_ = OpenGame(dir_->filePath(QStringLiteral("tapervine.ini")).toStdString(), 5,
                       [](const std::string& offered) { return offered; });
    window_->Session().Clock().SetEnabled(false);
}

void FieldOnScreenTest::cleanup() {
    window_.reset();
    dir_.reset();
}

void FieldOnScreenTest::ShowWithCanvas(QSize canvas, const Grid& candles) {
    window_->Session().Game().LayOut({StartSquare}, Heading::Up, candles);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    const QSize around = window_->size() - window_->Canvas()->size();
    window_->resize(canvas + around);
    QTRY_COMPARE(window_->Canvas()->size(), canvas);
}

QImage FieldOnScreenTest::Picture() const {
    QImage image = window_->Canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    return image;
}

void FieldOnScreenTest::theWholeFieldShowsEvenlyScaledToFit_data() {
    QTest::addColumn<QSize>("canvas");
    QTest::newRow("a narrow window") << QSize(500, 600);
    QTest::newRow("a low window, as on a 1366 x 768 laptop") << QSize(1366, 690);
    QTest::newRow("a pixel short of room") << QSize(FieldWidth, FieldHeight - 1);
}

// Scaled down evenly, anchored top left, smoothly filtered, with nothing beyond the field but the
// line at the edge where black is left beside it.
void FieldOnScreenTest::theWholeFieldShowsEvenlyScaledToFit() {
    QFETCH(QSize, canvas);
    ShowWithCanvas(canvas, CornersAndHead());
    const QImage picture = Picture();
    const qreal ratio = Ratio();
    const qreal scale =
        std::min(qreal(canvas.width()) / FieldWidth, qreal(canvas.height()) / FieldHeight);

    // Every corner is on screen, where an even scale of the full-size picture puts it.
    QImage full(FieldWidth, FieldHeight, QImage::Format_RGB32);
    full.fill(Qt::black);
    {
        QPainter painter(&full);
        PaintDesignedField(painter, window_->Session().Game().Board(), SpriteSet::Load());
    }
    const QSize fitted(int(FieldWidth * scale * ratio), int(FieldHeight * scale * ratio));
    const QRect expected =
        DrawnBounds(full.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    const QRect drawn = DrawnBounds(picture);
    const QPoint off1 = drawn.topLeft() - expected.topLeft();
    const QPoint off2 = drawn.bottomRight() - expected.bottomRight();
    QVERIFY2(std::max({std::abs(off1.x()), std::abs(off1.y()), std::abs(off2.x()),
                       std::abs(off2.y())}) <= 2,
             qPrintable(QStringLiteral("drawn from (%1, %2) to (%3, %4), expected about (%5, "
                                       "%6) to (%7, %8)")
                            .arg(drawn.left())
                            .arg(drawn.top())
                            .arg(drawn.right())
                            .arg(drawn.bottom())
                            .arg(expected.left())
                            .arg(expected.top())
                            .arg(expected.right())
                            .arg(expected.bottom())));

    // Smoothly filtered: most drawn pixels are blends, in none of the pictures' own colours,
    // where picking pixels would give only those.
    QSet<QRgb> pictureColours;
    for (const char* path : {":/assets/BearUp.ico", ":/assets/BearUp@2x.ico", ":/assets/Candle.ico",
                             ":/assets/Candle@2x.ico"}) {
        const QImage source = OnBlack(QImage(QString::fromLatin1(path)));
        for (int y = 0; y < source.height(); ++y) {
            for (int x = 0; x < source.width(); ++x) {
                pictureColours.insert(source.pixel(x, y));
            }
        }
    }
    const int coloured = CountWhere(picture, drawn, [](QRgb pixel) { return !IsBlack(pixel); });
    int blends = 0;
    for (int y = drawn.top(); y <= drawn.bottom(); ++y) {
        for (int x = drawn.left(); x <= drawn.right(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            blends += !IsBlack(pixel) && !pictureColours.contains(pixel) ? 1 : 0;
        }
    }
    QVERIFY2(blends * 2 > coloured,
             qPrintable(QStringLiteral("%1 blended of %2 drawn pixels").arg(blends).arg(coloured)));

    // Beyond the field and its edge line, black; the line shows where black is left beside it.
    const int line = std::max(1, int(std::lround(ratio)));
    const QRect outer(0, 0, fitted.width() + 2 + line, fitted.height() + 2 + line);
    QCOMPARE(CountWhere(picture, picture.rect(), IsBlack) +
                 CountWhere(picture, outer, [](QRgb pixel) { return !IsBlack(pixel); }),
             picture.width() * picture.height());
    auto edgeRowNear = [&](int y) {
        for (int row = y - 2; row <= y + 2; ++row) {
            if (CountWhere(picture, QRect(0, row, fitted.width(), 1), IsEdge) * 10 >=
                fitted.width() * 9) {
                return true;
            }
        }
        return false;
    };
    auto edgeColumnNear = [&](int x) {
        for (int column = x - 2; column <= x + 2; ++column) {
            if (CountWhere(picture, QRect(column, 0, 1, fitted.height()), IsEdge) * 10 >=
                fitted.height() * 9) {
                return true;
            }
        }
        return false;
    };
    if (fitted.height() + 2 + line < picture.height()) {
        QVERIFY(edgeRowNear(fitted.height()));
    }
    if (fitted.width() + 2 + line < picture.width()) {
        QVERIFY(edgeColumnNear(fitted.width()));
    }
}

// At full size the head is its picture for this screen's density, pixel for pixel: the 2x one
// at twice the density, and at a density in between the 2x one made smaller.
void FieldOnScreenTest::theHeadIsDrawnFromThePictureForTheScreen() {
    ShowWithCanvas(QSize(FieldWidth + 40, FieldHeight + 40), Grid());
    const qreal ratio = Ratio();
    const QImage designed = OnBlack(QImage(QStringLiteral(":/assets/BearUp.ico")));
    const QImage twice = OnBlack(QImage(QStringLiteral(":/assets/BearUp@2x.ico")));
    QCOMPARE(twice.size(), QSize(64, 64));
    // Not simply the designed picture enlarged, or the comparison below would prove nothing.
    QVERIFY(twice != designed.scaled(64, 64));

    const int side = int(SpriteSize * ratio);
    QImage expected = ratio == 1 ? designed : twice;
    if (expected.width() != side) {
        expected =
            OnBlack(QImage(QStringLiteral(":/assets/BearUp@2x.ico"))
                        .convertToFormat(QImage::Format_ARGB32_Premultiplied)
                        .scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    // The part no neighbouring sprite overlaps, at the head's cell [17, 12].
    const int overlap = int(std::ceil((SpriteSize - CellPitch) * ratio));
    const QRect core(overlap, overlap, side - 2 * overlap, side - 2 * overlap);
    const QPoint cell(int(CellPitch * ratio * (StartSquare.column - 1)),
                      int(CellPitch * ratio * (StartSquare.row - 1)));
    QCOMPARE(Picture().copy(core.translated(cell)), expected.copy(core));
}

// With room to spare the field's pixels are those of the designed pictures 1:1, and a line one
// logical pixel wide marks its right and bottom edges just beyond the last sprites.
void FieldOnScreenTest::withRoomToSpareTheFieldIsAsDesignedAndItsEdgesShow() {
    // Sprites in the last column and row, whose pixels reach to the field's very edge.
    Grid candles = CornersAndHead();
    for (int column = 1; column <= FieldColumns; ++column) {
        candles.At(column, FieldRows) = CellCandle;
    }
    for (int row = 1; row <= FieldRows; ++row) {
        candles.At(FieldColumns, row) = CellCandle;
    }
    ShowWithCanvas(QSize(1200, 800), candles);
    const QImage picture = Picture();
    const qreal ratio = Ratio();
    const int line = std::max(1, int(std::lround(ratio)));
    const int right = int(FieldWidth * ratio);
    const int bottom = int(FieldHeight * ratio);

    if (ratio == 1) {
        QImage designed(FieldWidth, FieldHeight, QImage::Format_RGB32);
        designed.fill(Qt::black);
        QPainter painter(&designed);
        PaintDesignedField(painter, window_->Session().Game().Board(), SpriteSet::Load());
        painter.end();
        QCOMPARE(picture.copy(designed.rect()), designed);
    }
    QCOMPARE(CountWhere(picture, QRect(right, 0, line, bottom + line), IsEdge),
             line * (bottom + line));
    QCOMPARE(CountWhere(picture, QRect(0, bottom, right, line), IsEdge), right * line);
    // Nothing else beyond them.
    QCOMPARE(
        CountWhere(picture, QRect(right + line, 0, picture.width(), picture.height()), IsBlack),
        (picture.width() - right - line) * picture.height());
    QCOMPARE(CountWhere(picture, QRect(0, bottom + line, right + line, picture.height()), IsBlack),
             (right + line) * (picture.height() - bottom - line));
}

QTEST_MAIN(FieldOnScreenTest)
#include "FieldOnScreenTest.moc"
