// The pictures for high-density screens: each comes at two and three times the size under its
// "@2x" and "@3x" names, and the windows pick the one that suits the screen. CTest runs these on
// an ordinary screen and again at densities of 2, 2.5 and 3.

#include <QImageReader>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <string>

#include "qt/app/GameStart.h"
#include "qt/widgets/AboutBox.h"
#include "qt/widgets/MainWindow.h"
#include "qt/widgets/PictureDensity.h"

using namespace glimmertail;

class PictureDensityTest : public QObject {
    Q_OBJECT

  private slots:
    void everyPictureComesAtEveryDensity_data();
    void everyPictureComesAtEveryDensity();
    void theDensityToDrawFromIsTheNearestAbove_data();
    void theDensityToDrawFromIsTheNearestAbove();
    void theSidePictureSuitsTheScreen();
    void theWindowIconHoldsEverySize();
};

// For each of densities 2 and 3 there are seven rows: two icons, four keyed bitmaps and the side
// picture, fourteen in all. Each row is named like ":/assets/Candle.ico at 3x".
void PictureDensityTest::everyPictureComesAtEveryDensity_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("keyedOnBlack");  // a bitmap, drawn leaving out its black
    QTest::addColumn<int>("density");
    for (int density : {2, 3}) {
        const QString at = QStringLiteral(" at %1x").arg(density);
        for (const char* icon : {":/assets/BearUp.ico", ":/assets/Candle.ico"}) {
            QTest::newRow(qPrintable(icon + at)) << QString::fromLatin1(icon) << false << density;
        }
        for (const char* bitmap : {":/assets/BearRight.bmp", ":/assets/BearLeft.bmp",
                                   ":/assets/BearDown.bmp", ":/assets/BodyCandle.bmp"}) {
            QTest::newRow(qPrintable(bitmap + at))
                << QString::fromLatin1(bitmap) << true << density;
        }
        QTest::newRow(qPrintable("side picture" + at))
            << QStringLiteral(":/assets/SidePicture.jpg") << false << density;
    }
}

void PictureDensityTest::everyPictureComesAtEveryDensity() {
    QFETCH(QString, path);
    QFETCH(bool, keyedOnBlack);
    QFETCH(int, density);
    // The name must contain "@2x." or "@3x." exactly once: the suffix sits before the extension
    // and is not doubled.
    const QString densePath = AtDensity(path, density);
    QCOMPARE(densePath.count(QStringLiteral("@%1x.").arg(density)), 1);

    const QImage designed = QImageReader(path).read();
    const QImage dense = QImageReader(densePath).read();
    QVERIFY(!designed.isNull());
    QVERIFY(!dense.isNull());
    // A 16×16 picture at density 3 must be 48×48.
    QCOMPARE(dense.size(), designed.size() * density);
    QCOMPARE(dense.devicePixelRatio(), qreal(density));  // read from the name
    // Size divided by the device pixel ratio must give back the designed size, for example 48 / 3
    // = 16.
    QCOMPARE(dense.deviceIndependentSize(), QSizeF(designed.size()));
    QCOMPARE(dense.hasAlphaChannel(), designed.hasAlphaChannel());
    if (keyedOnBlack) {
        // Masking with 0xFFFFFF drops alpha, so the bottom-left corner's colour must be pure
        // black, the key the bitmap is drawn without.
        QCOMPARE(dense.pixel(0, dense.height() - 1) & 0xFFFFFFu, 0u);
    }
    if (dense.hasAlphaChannel()) {
        QCOMPARE(qAlpha(dense.pixel(0, dense.height() - 1)), 0);  // masked out around it
    }
}

void PictureDensityTest::theDensityToDrawFromIsTheNearestAbove_data() {
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<int>("density");
    QTest::newRow("scaled down to fit") << qreal(0.6) << 1;
    QTest::newRow("as designed") << qreal(1) << 1;
    QTest::newRow("125 %") << qreal(1.25) << 2;
    QTest::newRow("150 %") << qreal(1.5) << 2;
    QTest::newRow("200 %") << qreal(2) << 2;
    QTest::newRow("225 %") << qreal(2.25) << 3;
    QTest::newRow("250 %") << qreal(2.5) << 3;
    QTest::newRow("300 %") << qreal(3) << 3;
    QTest::newRow("350 %: the largest there is") << qreal(3.5) << 3;
}

void PictureDensityTest::theDensityToDrawFromIsTheNearestAbove() {
    QFETCH(qreal, scale);
    QFETCH(int, density);
    QCOMPARE(DensityFor(scale), density);
}

void PictureDensityTest::theSidePictureSuitsTheScreen() {
    AboutBox about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    // The side picture is the box's one label without text.
    QLabel* label = nullptr;
    // If several labels have no text, the last one found is used.
    for (QLabel* candidate : about.findChildren<QLabel*>()) {
        if (candidate->text().isEmpty()) {
            label = candidate;
        }
    }
    QVERIFY(label != nullptr);
    const QPixmap picture = label->pixmap();
    // At a ratio of 2.5 the density is 3, so the pixmap holds 93×243 pixels but still covers
    // 31×81.
    const int density = DensityFor(about.devicePixelRatioF());
    QCOMPARE(picture.size(), QSize(31, 81) * density);
    QCOMPARE(picture.deviceIndependentSize(), QSizeF(31, 81));
    // The label keeps the designed size whatever the density.
    QCOMPARE(label->size(), QSize(31, 81));
}

void PictureDensityTest::theWindowIconHoldsEverySize() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::unique_ptr<MainWindow> window =
        OpenGame(dir.filePath(QStringLiteral("tapervine.ini")).toStdString(), 1,
                 [](const std::string& offered) { return offered; });
    const QList<QSize> sizes = window->windowIcon().availableSizes();
    // The icon sizes are 32 times each of densities 1, 2 and 3.
    QVERIFY(sizes.contains(QSize(32, 32)));
    QVERIFY(sizes.contains(QSize(64, 64)));
    QVERIFY(sizes.contains(QSize(96, 96)));
}

QTEST_MAIN(PictureDensityTest)
#include "PictureDensityTest.moc"
