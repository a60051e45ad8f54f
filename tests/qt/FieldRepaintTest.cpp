// A tick repaints only the sprites that changed; these prove the picture is still, pixel for
// pixel, the one a whole repaint gives: at full size, scaled down to fit a small window, and (as
// CTest also runs these at other screen densities) at any density.

#include <QBackingStore>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>
#include <random>
#include <utility>

#include "game/Heading.h"
#include "qt/app/GameStart.h"
#include "qt/widgets/FieldCanvas.h"
#include "qt/widgets/FieldPainter.h"
#include "qt/widgets/MainWindow.h"
#include "qt/widgets/SpriteSet.h"
#include "session/Command.h"
#include "tests/qt/DialogAnswerer.h"

using namespace glimmertail;
using glimmertail::testing::AnswerNextModal;

namespace {

// A canvas of the given logical size on a screen of the given density, black.
QImage BlankCanvas(QSize canvas, qreal ratio) {
    QImage image((QSizeF(canvas) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    return image;
}

QImage WholePaint(QImage picture, const Grid& board, const SpriteSet& sprites,
                  const FieldLayout& layout) {
    QPainter painter(&picture);
    painter.fillRect(picture.rect(), Qt::black);
    PaintField(painter, board, sprites, layout,
               QRegion(QRect(QPoint(), picture.deviceIndependentSize().toSize())));
    return picture;
}

// The pixels whose picture differs between two boards: the sprites of the cells that changed.
QRegion ChangedArea(const Grid& before, const Grid& after, const FieldLayout& layout) {
    QRegion area;
    for (int column = 1; column <= FieldColumns; ++column) {
        for (int row = 1; row <= FieldRows; ++row) {
            if (before.At(column, row) != after.At(column, row)) {
                area += layout.SpriteRect(column, row);
            }
        }
    }
    return area;
}

// What a repaint of only the changed area does to a picture of the old board.
QImage RepaintChanges(QImage picture, const Grid& before, const Grid& after,
                      const SpriteSet& sprites, const FieldLayout& layout) {
    const QRegion area = ChangedArea(before, after, layout);
    QPainter painter(&picture);
    painter.setClipRegion(area);
    painter.fillRect(picture.rect(), Qt::black);
    PaintField(painter, after, sprites, layout, area);
    return picture;
}

Grid RandomBoard(std::mt19937& dice, int percentFilled) {
    const Cell codes[] = {CellCandle,
                          CellBody,
                          HeadCell(Heading::Left),
                          HeadCell(Heading::Up),
                          HeadCell(Heading::Right),
                          HeadCell(Heading::Down),
                          7};
    Grid board;
    for (int column = 1; column <= FieldColumns; ++column) {
        for (int row = 1; row <= FieldRows; ++row) {
            if (std::uniform_int_distribution<int>(0, 99)(dice) < percentFilled) {
                board.At(column, row) = codes[std::uniform_int_distribution<int>(0, 6)(dice)];
            }
        }
    }
    return board;
}

}  // namespace

class FieldRepaintTest : public QObject {
    Q_OBJECT

  private slots:
    void repaintingTheChangedAreaGivesTheWholePicture_data();
    void repaintingTheChangedAreaGivesTheWholePicture();
    void theWindowAfterTicksMatchesAWholeRepaint_data();
    void theWindowAfterTicksMatchesAWholeRepaint();
};

void FieldRepaintTest::repaintingTheChangedAreaGivesTheWholePicture_data() {
    QTest::addColumn<QSize>("canvas");
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("full size") << FullFieldSize << qreal(1);
    QTest::newRow("scaled to fit") << QSize(700, 560) << qreal(1);
    QTest::newRow("a pixel short of room") << QSize(1022, 721) << qreal(1);
    QTest::newRow("twice the density") << QSize(1030, 730) << qreal(2);
    QTest::newRow("density 1.25") << QSize(1030, 730) << qreal(1.25);
    QTest::newRow("density 1.5, scaled to fit") << QSize(640, 480) << qreal(1.5);
}

void FieldRepaintTest::repaintingTheChangedAreaGivesTheWholePicture() {
    QFETCH(QSize, canvas);
    QFETCH(qreal, ratio);
    const FieldLayout layout(canvas, ratio);
    const SpriteSet sprites = SpriteSet::Load(layout.SpriteSide());
    const QImage blank = BlankCanvas(canvas, ratio);
    std::mt19937 dice(3);
    // Sparse and crowded boards, and boards that differ in one cell, in many, or in all.
    for (int round = 0; round < 40; ++round) {
        const Grid before = RandomBoard(dice, round % 2 == 0 ? 15 : 90);
        Grid after = round % 3 == 0 ? RandomBoard(dice, 50) : before;
        const int changes = round % 3 == 1 ? 1 : 12;
        for (int i = 0; i < changes; ++i) {
            after.At(std::uniform_int_distribution<int>(1, FieldColumns)(dice),
                     std::uniform_int_distribution<int>(1, FieldRows)(dice)) =
                std::uniform_int_distribution<int>(-1, 1)(dice);
        }
        QCOMPARE(RepaintChanges(WholePaint(blank, before, sprites, layout), before, after, sprites,
                                layout),
                 WholePaint(blank, after, sprites, layout));
    }
}

void FieldRepaintTest::theWindowAfterTicksMatchesAWholeRepaint_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("room for the field") << QSize(1120, 820);
    QTest::newRow("smaller than the field") << QSize(600, 400);
}

void FieldRepaintTest::theWindowAfterTicksMatchesAWholeRepaint() {
    QFETCH(QSize, size);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::unique_ptr<MainWindow> window =
        OpenGame(dir.filePath(QStringLiteral("tapervine.ini")).toStdString(), 11,
                 [](const std::string& offered) { return offered; });
    MainWindow& form = *window;
    form.Session().Clock().SetEnabled(false);  // the test ticks by hand
    form.resize(size);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    FieldCanvas* canvas = form.Canvas();
    // What the window shows: its backing store, which the offscreen platform keeps as an image
    // in device pixels. At a fractional density the canvas may start inside a device pixel, and
    // its last row or column may be one; both pictures leave that part out.
    QVERIFY(form.backingStore()->paintDevice()->devType() == QInternal::Image);
    auto wholePixels = [&](qreal ratio) {
        return QSize(int(canvas->width() * ratio), int(canvas->height() * ratio));
    };
    auto onScreen = [&] {
        const auto* store = static_cast<const QImage*>(form.backingStore()->paintDevice());
        const qreal ratio = store->devicePixelRatio();
        const QPointF at = QPointF(canvas->mapTo(&form, QPoint(0, 0))) * ratio;
        QImage image = store->copy(QRect(at.toPoint(), wholePixels(ratio)))
                           .convertToFormat(QImage::Format_RGB32);
        image.setDevicePixelRatio(1);
        return image;
    };
    auto wholeRepaint = [&] {
        const QImage grabbed = canvas->grab().toImage();
        QImage image = grabbed.copy(QRect(QPoint(), wholePixels(grabbed.devicePixelRatio())))
                           .convertToFormat(QImage::Format_RGB32);
        image.setDevicePixelRatio(1);
        return image;
    };

    // A snake of four heading right along row 10 with candles in its way and one under it.
    SnakeGame& game = form.Session().Game();
    Grid candles;
    for (Square square : {Square{12, 10}, {14, 10}, {9, 10}, {20, 20}}) {
        candles.At(square) = CellCandle;
    }
    game.LayOut({{10, 10}, {9, 10}, {8, 10}, {7, 10}}, Heading::Right, candles);

    // Eat, grow, turn, pass the hidden candle, start over mid-game with a stray paint before
    // the next tick, and end the game against the edge.
    const std::optional<Command> none;
    const std::optional<Command> script[] = {none,
                                             none,
                                             none,
                                             none,
                                             Command::SteerDown,
                                             none,
                                             Command::SteerLeft,
                                             none,
                                             none,
                                             Command::SteerUp,
                                             none,
                                             Command::NewGame,
                                             none,
                                             none,
                                             Command::SteerLeft,
                                             none,
                                             none,
                                             Command::SteerDown,
                                             none,
                                             Command::SteerRight,
                                             none};
    int tick = 0;
    for (const std::optional<Command>& command : script) {
        if (command == Command::NewGame) {
            form.Session().Do(Command::NewGame);
            form.Session().Clock().SetEnabled(false);
            canvas->repaint(QRect(450, 300, 100, 100));  // as when part of the window is uncovered
            continue;
        }
        if (command) {
            form.Session().Do(*command);
        }
        form.Tick();
        ++tick;
        QVERIFY2(onScreen() == wholeRepaint(), qPrintable(QStringLiteral("tick %1").arg(tick)));
    }
    form.Session().Do(Command::SteerLeft);
    while (game.Segment(1).column > 1) {
        form.Tick();
    }
    AnswerNextModal([](QWidget* top10) { QTest::keyClick(top10, Qt::Key_Return); });
    form.Tick();  // into the left edge
    QVERIFY(!form.Session().Clock().Enabled());
    QVERIFY(onScreen() == wholeRepaint());
    QCOMPARE(form.windowTitle(), QStringLiteral("LENGTH: 1    SPEED: 25 mph"));
}

QTEST_MAIN(FieldRepaintTest)
#include "FieldRepaintTest.moc"
