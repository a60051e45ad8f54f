// The pictures for high-density screens: each comes at twice the size under its "@2x" name, and
// the windows pick the one that suits the screen. CTest runs these on an ordinary screen and
// again at a density of 2.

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
    void everyPictureComesAtTwiceTheSize_data();
    void everyPictureComesAtTwiceTheSize();
    void theDensityToDrawFromIsTheNearestAbove_data();
    void theDensityToDrawFromIsTheNearestAbove();
    void theSidePictureSuitsTheScreen();
    void theWindowIconHoldsBothSizes();
};

void PictureDensityTest::everyPictureComesAtTwiceTheSize_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("keyedOnBlack");  // a bitmap, drawn leaving out its black
    for (const char* icon : {":/assets/BearUp.ico", ":/assets/Candle.ico"}) {
        QTest::newRow(icon) << QString::fromLatin1(icon) << false;
    }
    for (const char* bitmap : {":/assets/BearRight.bmp", ":/assets/BearLeft.bmp",
                               ":/assets/BearDown.bmp", ":/assets/BodyCandle.bmp"}) {
        QTest::newRow(bitmap) << QString::fromLatin1(bitmap) << true;
    }
    QTest::newRow("side picture") << QStringLiteral(":/assets/SidePicture.jpg") << false;
}

void PictureDensityTest::everyPictureComesAtTwiceTheSize() {
    QFETCH(QString, path);
    QFETCH(bool, keyedOnBlack);
    const QString twicePath = AtDensity(path, 2);
    QCOMPARE(twicePath.count(QStringLiteral("@2x.")), 1);

    const QImage designed = QImageReader(path).read();
    const QImage twice = QImageReader(twicePath).read();
    QVERIFY(!designed.isNull());
    QVERIFY(!twice.isNull());
    QCOMPARE(twice.size(), designed.size() * 2);
    QCOMPARE(twice.devicePixelRatio(), 2.0);  // read from the name
    QCOMPARE(twice.deviceIndependentSize(), QSizeF(designed.size()));
    QCOMPARE(twice.hasAlphaChannel(), designed.hasAlphaChannel());
    if (keyedOnBlack) {
        QCOMPARE(twice.pixel(0, twice.height() - 1) & 0xFFFFFFu, 0u);
    }
    if (twice.hasAlphaChannel()) {
        QCOMPARE(qAlpha(twice.pixel(0, twice.height() - 1)), 0);  // masked out around it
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
    QTest::newRow("300 %: the largest there is") << qreal(3) << 2;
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
    for (QLabel* candidate : about.findChildren<QLabel*>()) {
        if (candidate->text().isEmpty()) {
            label = candidate;
        }
    }
    QVERIFY(label != nullptr);
    const QPixmap picture = label->pixmap();
    const int density = DensityFor(about.devicePixelRatioF());
    QCOMPARE(picture.size(), QSize(31, 81) * density);
    QCOMPARE(picture.deviceIndependentSize(), QSizeF(31, 81));
    QCOMPARE(label->size(), QSize(31, 81));
}

void PictureDensityTest::theWindowIconHoldsBothSizes() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::unique_ptr<MainWindow> window =
        OpenGame(dir.filePath(QStringLiteral("tapervine.ini")).toStdString(), 1,
                 [](const std::string& offered) { return offered; });
    const QList<QSize> sizes = window->windowIcon().availableSizes();
    QVERIFY(sizes.contains(QSize(32, 32)));
    QVERIFY(sizes.contains(QSize(64, 64)));
}

QTEST_MAIN(PictureDensityTest)
#include "PictureDensityTest.moc"
