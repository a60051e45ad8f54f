/*
 * Drives the game's main window as a player would, through OpenGame: the name prompt at start-up,
 * what the canvas draws, the title's length and speed, the keys for steering, speed, pause, new
 * game, help, menu and quit, the game over with its top-10 dialog, and the score file written at
 * close. Each test gets a fresh temporary folder from init, and cleanup drops the window and then
 * the folder. A modal dialog blocks the call that opens it, so its answer is queued with
 * AnswerNextModal or ReadNextErrorBox before that call. Most tests step the game by calling Tick
 * by hand rather than waiting on the clock.
 */
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include "game/Cells.h"
#include "qt/app/GameStart.h"
#include "qt/widgets/FieldCanvas.h"
#include "qt/widgets/FieldPainter.h"
#include "qt/widgets/MainWindow.h"
#include "qt/widgets/NamePrompt.h"
#include "qt/widgets/SpriteSet.h"
#include "qt/widgets/Top10Dialog.h"
#include "scores/ScoreFile.h"
#include "tests/qt/DialogAnswerer.h"

using namespace glimmertail;
using glimmertail::testing::AnswerNextModal;
using glimmertail::testing::ReadNextErrorBox;

namespace {

// What the name prompt looked like and how it was answered.
struct PromptSeen {
    // The prompt's window title, then the entry's text and selection as the prompt opened, read
    // before anything is typed.
    QString caption;
    QString text;
    QString selected;
};

// Queues an answer for the next modal, which must be a NamePrompt, and records what it showed
// first. A null typed string leaves the offered name in the entry, while an empty non-null one
// clears it and types nothing. Return accepts and Escape cancels. It must be called before
// OpenGame, because the prompt opens inside that call.
void AnswerPrompt(PromptSeen* seen, const QString& typed, bool accept) {
    AnswerNextModal([seen, typed, accept](QWidget* modal) {
        auto* prompt = qobject_cast<NamePrompt*>(modal);
        QVERIFY(prompt != nullptr);
        seen->caption = prompt->windowTitle();
        seen->text = prompt->Entry()->text();
        seen->selected = prompt->Entry()->selectedText();
        if (!typed.isNull()) {
            prompt->Entry()->clear();
            QTest::keyClicks(prompt->Entry(), typed);
        }
        if (accept) {
            QTest::keyClick(prompt->Entry(), Qt::Key_Return);
        } else {
            QTest::keyClick(prompt->Entry(), Qt::Key_Escape);
        }
    });
}

QImage Sprite(const QPixmap& pixmap) {
    // Draws the sprite over black, so its transparent parts read black like the canvas's empty
    // cells, in the RGB32 format of a grabbed frame.
    QImage onBlack(SpriteSize, SpriteSize, QImage::Format_RGB32);
    onBlack.fill(Qt::black);
    QPainter painter(&onBlack);
    painter.drawPixmap(0, 0, pixmap);
    return onBlack;
}

// The 28 x 28 core of a cell, which no neighbouring sprite overlaps.
QImage CellCore(const QImage& frame, int column, int row) {
    // Cells are numbered from 1, and the window starts 2 pixels into the cell on each axis: column
    // 1, row 1 starts at (2, 2), and column 17 starts at x = 16 * CellPitch + 2.
    return frame.copy(CellPitch * (column - 1) + 2, CellPitch * (row - 1) + 2, 28, 28)
        .convertToFormat(QImage::Format_RGB32);
}

QImage SpriteCore(const QPixmap& pixmap) {
    // Takes the same 28 x 28 window of the sprite, from (2, 2), so it lines up pixel for pixel
    // with CellCore.
    return Sprite(pixmap).copy(2, 2, 28, 28);
}

bool IsBlack(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The mask drops the alpha byte, so only colour counts. An image with no pixels counts
            // as black.
            if ((image.pixel(x, y) & 0xFFFFFFu) != 0) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

// Each slot runs between init and cleanup. window_ is kept here rather than in the test, so
// cleanup destroys it only after the test's checks have run.
class MainWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void startUpOffersTheDashAndCancelKeepsIt();
    void startUpOffersTheLastPlayerAndTakesATypedName();
    void theFirstFrameShowsTheBearAtTheCentreAndTheTitle();
    void aCandleUnderTheBodyIsNotDrawn();
    void theTitleShowsTheSpeedRoundedHalfToEven_data();
    void theTitleShowsTheSpeedRoundedHalfToEven();
    void theTitleFollowsEveryTickWhateverIsShown_data();
    void theTitleFollowsEveryTickWhateverIsShown();
    void theLastArrowBeforeAStepWins();
    void speedKeysWorkWhilePausedAndTheStepRaisesTheFloor();
    void plusNeverBringsTheIntervalToZero();
    void f2StartsANewGameDuringAPause();
    void f2AfterAGameOverForgetsTheOldBody();
    void gameOverEntersRanksAndShowsTheTop10();
    void gameOverWhileTheTop10IsOpenRefreshesIt();
    void f1OpensHelpAndF10TheMenuWhoseArrowsNeverSteer();
    void ctrlQClosesTheWindow();
    void closingWritesTheFileWithoutEnteringTheRunningGame();
    void aFailedWriteAtExitIsShownAndTheProgramGoesOn();

  private:
    // A run started by a player who gives the name at once.
    std::unique_ptr<MainWindow> StartWindow(const std::string& name = "Anna");
    // The file lies in a subfolder that init does not create, so that folder is made first.
    void WriteFile(const QByteArray& text);
    // Gives empty bytes when the file cannot be opened, as before anything has been written.
    QByteArray ReadFile() const;
    // One game step, taken at once rather than on the clock's timer.
    void Step() { window_->Tick(); }
    // grab renders the canvas into a pixmap, so a frame can be checked without showing the window.
    QImage Frame() { return window_->Canvas()->grab().toImage(); }
    // A snake, head first, over the candles already there.
    void LaySnake(const std::vector<Square>& snake, Heading heading) {
        // The candles argument is the game's own grid, so the snake lands over the candles already
        // laid.
        window_->Session().Game().LayOut(snake, heading, window_->Session().Game().Candles());
    }

    // Made anew by init for every test, so no test sees another's score file.
    std::unique_ptr<QTemporaryDir> dir_;
    // The score file's path, inside the glimmertail subfolder, which does not exist until
    // something makes it.
    std::string path_;
    std::unique_ptr<MainWindow> window_;
};

void MainWindowTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    // The subfolder is left unmade: aFailedWriteAtExitIsShownAndTheProgramGoesOn puts a plain file
    // in its place.
    path_ = dir_->filePath(QStringLiteral("glimmertail/tapervine.ini")).toStdString();
}

void MainWindowTest::cleanup() {
    // Let timers a test left behind fire now, not inside the next test's dialogs.
    QTest::qWait(20);
    // The window goes before the folder that holds its score file.
    window_.reset();
    dir_.reset();
}

std::unique_ptr<MainWindow> MainWindowTest::StartWindow(const std::string& name) {
    std::unique_ptr<MainWindow> window =
        OpenGame(path_, 7, [name](const std::string&) { return name; });
    window->resize(1200, 900);  // room for the whole field 1:1, as on a common screen
    return window;
}

void MainWindowTest::WriteFile(const QByteArray& text) {
    QDir().mkpath(QFileInfo(QString::fromStdString(path_)).absolutePath());
    QFile file(QString::fromStdString(path_));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

QByteArray MainWindowTest::ReadFile() const {
    QFile file(QString::fromStdString(path_));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void MainWindowTest::startUpOffersTheDashAndCancelKeepsIt() {
    PromptSeen seen;
    // Nothing typed and Escape: with no file yet, the offered "-" stays the player's name.
    AnswerPrompt(&seen, QString(), false);
    window_ = OpenGame(path_, 1);

    QCOMPARE(seen.caption, QStringLiteral("Name"));
    QCOMPARE(seen.text, QStringLiteral("-"));
    QCOMPARE(seen.selected, QStringLiteral("-"));
    QCOMPARE(window_->Session().Table().playerName, std::string("-"));
    // The plain title stays until the first length and speed are shown.
    QCOMPARE(window_->windowTitle(), QStringLiteral("tapervine"));

    SnakeGame& game = window_->Session().Game();
    QCOMPARE(game.SnakeLength(), 1);
    QCOMPARE(game.Board().At(17, 12), HeadCell(Heading::Up));
    QCOMPARE(window_->Session().Clock().Interval(), 400u);
    QVERIFY(window_->Session().Clock().Enabled());
    int candles = 0;
    // Counts the candles over the whole field, with columns and rows numbered from 1.
    for (int column = 1; column <= FieldColumns; ++column) {
        for (int row = 1; row <= FieldRows; ++row) {
            candles += game.Candles().At(column, row) == CellCandle ? 1 : 0;
        }
    }
    QVERIFY(candles >= 1 && candles <= 5);
}

void MainWindowTest::startUpOffersTheLastPlayerAndTakesATypedName() {
    // Slot 11 holds the last player's name; the prompt offers it, and the typed name replaces it.
    WriteFile("[11]\nname=Anna\nrek=0\n");
    PromptSeen seen;
    AnswerPrompt(&seen, QStringLiteral("Bo"), true);
    window_ = OpenGame(path_, 1);
    QCOMPARE(seen.text, QStringLiteral("Anna"));
    QCOMPARE(window_->Session().Table().playerName, std::string("Bo"));
}

void MainWindowTest::theFirstFrameShowsTheBearAtTheCentreAndTheTitle() {
    window_ = StartWindow();
    const SpriteSet sprites = SpriteSet::Load();
    QVERIFY(!sprites.bearUp.isNull());
    window_->Session().Game().LayOut({StartSquare}, Heading::Up,
                                     Grid());  // a bare field: only the head

    const QImage frame = Frame();
    // The head at the start square is drawn as the upward bear, and the cells to its left and
    // above it stay black.
    QCOMPARE(CellCore(frame, 17, 12), SpriteCore(sprites.bearUp));
    QVERIFY(!IsBlack(CellCore(frame, 17, 12)));
    QVERIFY(IsBlack(CellCore(frame, 16, 12)));
    QVERIFY(IsBlack(CellCore(frame, 17, 11)));
    // The title shows length 1 and speed 25 once the first frame is drawn.
    QCOMPARE(window_->windowTitle(), QStringLiteral("LENGTH: 1    SPEED: 25 mph"));
}

void MainWindowTest::aCandleUnderTheBodyIsNotDrawn() {
    window_ = StartWindow();
    const SpriteSet sprites = SpriteSet::Load();
    Grid candles;
    candles.At(10, 11) = CellCandle;  // under the body
    candles.At(3, 3) = CellCandle;    // in the open
    window_->Session().Game().LayOut({{10, 10}, {10, 11}, {10, 12}}, Heading::Right, candles);

    const QImage frame = Frame();
    QCOMPARE(CellCore(frame, 10, 10), SpriteCore(sprites.bearRight));
    // A candle under the body is drawn with the body's own sprite, which differs from the open
    // candle's.
    QCOMPARE(CellCore(frame, 10, 11), SpriteCore(sprites.bodyCandle));
    QCOMPARE(CellCore(frame, 3, 3), SpriteCore(sprites.candle));
    QVERIFY(SpriteCore(sprites.bodyCandle) != SpriteCore(sprites.candle));
}

void MainWindowTest::theTitleShowsTheSpeedRoundedHalfToEven_data() {
    QTest::addColumn<uint>("interval");
    QTest::addColumn<QString>("title");
    // The rows fit a speed of 10000 over the interval, rounded half to even: 375 gives 26.67 and
    // shows 27, 160 gives 62.5 and shows 62, 800 gives 12.5 and shows 12, and 20000 gives 0.5 and
    // shows 0.
    QTest::newRow("start") << 400u << QStringLiteral("LENGTH: 1    SPEED: 25 mph");
    QTest::newRow("one candle") << 375u << QStringLiteral("LENGTH: 1    SPEED: 27 mph");
    QTest::newRow("fast") << 160u << QStringLiteral("LENGTH: 1    SPEED: 62 mph");
    QTest::newRow("fastest") << 25u << QStringLiteral("LENGTH: 1    SPEED: 400 mph");
    QTest::newRow("tie goes to even") << 800u << QStringLiteral("LENGTH: 1    SPEED: 12 mph");
    QTest::newRow("crawl") << 20000u << QStringLiteral("LENGTH: 1    SPEED: 0 mph");
}

void MainWindowTest::theTitleShowsTheSpeedRoundedHalfToEven() {
    QFETCH(uint, interval);
    QFETCH(QString, title);
    window_ = StartWindow();
    window_->Session().Clock().SetInterval(interval);
    // The frame is grabbed so the canvas paints once before the title is read.
    Frame();
    QCOMPARE(window_->windowTitle(), title);
}

void MainWindowTest::theTitleFollowsEveryTickWhateverIsShown_data() {
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QSize>("size");
    QTest::newRow("smaller than the field") << true << QSize(400, 300);
    QTest::newRow("never shown") << false << QSize(1200, 900);
}

// The snake eats in the bottom row, out of sight when nothing is scaled to fit or nothing is
// shown at all; the title follows each step all the same.
void MainWindowTest::theTitleFollowsEveryTickWhateverIsShown() {
    QFETCH(bool, shown);
    QFETCH(QSize, size);
    window_ = StartWindow();
    window_->Session().Clock().SetEnabled(false);  // the test ticks by hand
    window_->resize(size);
    if (shown) {
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    Grid candles;
    candles.At(7, 24) = CellCandle;
    candles.At(10, 24) = CellCandle;
    // Head at (5, 24) facing right. It reaches the candle at column 7 on the second step, giving
    // length 3 at 375 ms (27 mph), and the one at column 10 on the fifth step, giving length 4 at
    // 350 ms (28.6, shown as 29).
    window_->Session().Game().LayOut({{5, 24}, {4, 24}}, Heading::Right, candles);

    const QString titles[] = {
        QStringLiteral("LENGTH: 2    SPEED: 25 mph"), QStringLiteral("LENGTH: 3    SPEED: 27 mph"),
        QStringLiteral("LENGTH: 3    SPEED: 27 mph"), QStringLiteral("LENGTH: 3    SPEED: 27 mph"),
        QStringLiteral("LENGTH: 4    SPEED: 29 mph")};
    for (const QString& title : titles) {
        Step();
        QCOMPARE(window_->windowTitle(), title);
    }
    // A speed key between steps shows at the next step, paint or no paint.
    QTest::keyClick(window_->Canvas(), Qt::Key_Minus);
    Step();
    QCOMPARE(window_->windowTitle(), QStringLiteral("LENGTH: 4    SPEED: 28 mph"));
}

void MainWindowTest::theLastArrowBeforeAStepWins() {
    window_ = StartWindow();
    // Of Up, Left and Down pressed before one step, only Down counts, so the head moves from (10,
    // 10) to (10, 11).
    LaySnake({{10, 10}}, Heading::Right);
    QTest::keyClick(window_->Canvas(), Qt::Key_Up);
    QTest::keyClick(window_->Canvas(), Qt::Key_Left);
    QTest::keyClick(window_->Canvas(), Qt::Key_Down);
    Step();
    QCOMPARE(window_->Session().Game().Segment(1).column, 10);
    QCOMPARE(window_->Session().Game().Segment(1).row, 11);
}

void MainWindowTest::speedKeysWorkWhilePausedAndTheStepRaisesTheFloor() {
    window_ = StartWindow();
    LaySnake({{10, 10}}, Heading::Up);
    QTest::keyClick(window_->Canvas(), Qt::Key_Pause);
    QVERIFY(!window_->Session().Clock().Enabled());

    // Each keypad plus takes 10 ms off: 400 - 38 * 10 = 20, and the clock accepts it while paused.
    for (int i = 0; i < 38; ++i) {
        QTest::keyClick(window_->Canvas(), Qt::Key_Plus, Qt::KeypadModifier);
    }
    QCOMPARE(window_->Session().Clock().Interval(), 20u);
    QTest::keyClick(window_->Canvas(), Qt::Key_Left);
    // The arrow is kept while paused; after resuming, the step both lifts the interval to 25 and
    // moves the head left to column 9.
    QCOMPARE(window_->Session().Game().Segment(1).row, 10);  // nothing moves while paused

    window_->Session().Do(Command::TogglePause);
    QVERIFY(window_->Session().Clock().Enabled());
    Step();
    QCOMPARE(window_->Session().Clock().Interval(), 25u);
    QCOMPARE(window_->Session().Game().Segment(1).column, 9);

    // Minus, underscore and keypad minus each add 10 ms, 25 up to 55; Equal takes 10 off, down to
    // 45.
    QTest::keyClick(window_->Canvas(), Qt::Key_Minus);
    QTest::keyClick(window_->Canvas(), Qt::Key_Underscore);
    QTest::keyClick(window_->Canvas(), Qt::Key_Minus, Qt::KeypadModifier);
    QCOMPARE(window_->Session().Clock().Interval(), 55u);
    QTest::keyClick(window_->Canvas(), Qt::Key_Equal);
    QCOMPARE(window_->Session().Clock().Interval(), 45u);
}

void MainWindowTest::plusNeverBringsTheIntervalToZero() {
    window_ = StartWindow();
    // At 10 ms a plus leaves the interval unchanged.
    window_->Session().Clock().SetInterval(10);
    QTest::keyClick(window_->Canvas(), Qt::Key_Plus);
    QCOMPARE(window_->Session().Clock().Interval(), 10u);
    // 0xFFFFFFFA plus 10 would wrap past the top of an unsigned 32-bit value, so minus stops at
    // 0xFFFFFFFF.
    window_->Session().Clock().SetInterval(0xFFFFFFFAu);
    QTest::keyClick(window_->Canvas(), Qt::Key_Minus);
    QCOMPARE(window_->Session().Clock().Interval(), 0xFFFFFFFFu);
}

void MainWindowTest::f2StartsANewGameDuringAPause() {
    window_ = StartWindow();
    LaySnake({{5, 5}, {5, 6}, {5, 7}}, Heading::Left);
    window_->Session().Clock().SetInterval(100);
    window_->Session().Do(Command::TogglePause);
    // F2 during a pause restarts the clock at 400 ms with a new one-cell snake at the start square
    // and clears the old body.
    QTest::keyClick(window_->Canvas(), Qt::Key_F2);
    QVERIFY(window_->Session().Clock().Enabled());
    QCOMPARE(window_->Session().Clock().Interval(), 400u);
    QCOMPARE(window_->Session().Game().SnakeLength(), 1);
    QCOMPARE(window_->Session().Game().Board().At(17, 12), HeadCell(Heading::Up));
    QCOMPARE(window_->Session().Game().Board().At(5, 6), CellEmpty);
}

void MainWindowTest::f2AfterAGameOverForgetsTheOldBody() {
    window_ = StartWindow();
    // The old snake lies across [17, 11] and runs into the top edge.
    window_->Session().Game().LayOut({{17, 1},
                                      {17, 2},
                                      {17, 3},
                                      {17, 4},
                                      {17, 5},
                                      {17, 6},
                                      {17, 7},
                                      {17, 8},
                                      {17, 9},
                                      {17, 10},
                                      {17, 11}},
                                     Heading::Up, Grid());
    // The head at (17, 1) faces the top edge, so the next step ends the game and opens the top-10
    // dialog, which is accepted at once.
    AnswerNextModal([](QWidget* modal) {
        QVERIFY(qobject_cast<Top10Dialog*>(modal) != nullptr);
        qobject_cast<QDialog*>(modal)->accept();
    });
    Step();
    QVERIFY(!window_->Session().Clock().Enabled());

    QTest::keyClick(window_->Canvas(), Qt::Key_F2);
    // The new head moves up from (17, 12) to (17, 11), a cell the old body held; the step goes
    // through only if that body is gone.
    Step();
    QCOMPARE(window_->Session().Game().Segment(1).row, 11);
    QVERIFY(window_->Session().Clock().Enabled());
}

void MainWindowTest::gameOverEntersRanksAndShowsTheTop10() {
    // Old holds slot 1 with 2. Cy's snake of 3 ends on its first step, so Cy takes slot 1 with 3
    // and Old moves down to slot 2.
    WriteFile("[1]\nname=Old\nrek=2\n");
    window_ = StartWindow("Cy");
    LaySnake({{4, 1}, {4, 2}, {4, 3}}, Heading::Up);

    QString firstRowShown;
    bool clockStoppedWhileShown = false;
    AnswerNextModal([&](QWidget* modal) {
        auto* top10 = qobject_cast<Top10Dialog*>(modal);
        QVERIFY(top10 != nullptr);
        // Column 1 of the dialog's tree holds the names.
        firstRowShown = top10->findChild<QTreeWidget*>()->topLevelItem(0)->text(1);
        clockStoppedWhileShown = !window_->Session().Clock().Enabled();
        QTest::keyClick(top10, Qt::Key_Return);
    });
    Step();

    QCOMPARE(firstRowShown, QStringLiteral("Cy"));
    QVERIFY(clockStoppedWhileShown);
    QCOMPARE(window_->Session().Table().topNames[1], std::string("Cy"));
    QCOMPARE(window_->Session().Table().topScores[1], 3);
    QCOMPARE(window_->Session().Table().topNames[2], std::string("Old"));
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    // The last picture shows the snake where it stopped, facing the edge.
    QCOMPARE(window_->Session().Game().Board().At(4, 1), HeadCell(Heading::Up));
}

void MainWindowTest::gameOverWhileTheTop10IsOpenRefreshesIt() {
    window_ = StartWindow("Di");
    LaySnake({{4, 1}, {4, 2}}, Heading::Up);

    // Set if the game over runs a loop of its own, as a second dialog would.
    auto nestedLoopRan = std::make_shared<bool>(false);
    QString firstRowAfter;
    bool stillTheSameDialog = false;
    AnswerNextModal([&, nestedLoopRan](QWidget* modal) {
        QVERIFY(qobject_cast<Top10Dialog*>(modal) != nullptr);
        // The timer can fire only if an event loop runs; if the game over ran one, it would reject
        // whatever modal is up.
        QTimer::singleShot(0, [nestedLoopRan] {
            *nestedLoopRan = true;
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                dialog->reject();
            }
        });
        // The game goes on behind the dialog and ends now.
        window_->Tick();
        QVERIFY(!*nestedLoopRan);
        firstRowAfter = modal->findChild<QTreeWidget*>()->topLevelItem(0)->text(1);
        stillTheSameDialog = QApplication::activeModalWidget() == modal;
        qobject_cast<QDialog*>(modal)->accept();
    });
    // The dialog is opened by hand, and the game ends with it already open.
    window_->ShowTop10();

    // The open dialog is refreshed in place with Di's new score of 2 at the top.
    QCOMPARE(firstRowAfter, QStringLiteral("Di"));
    QVERIFY(stillTheSameDialog);
    QCOMPARE(window_->Session().Table().topScores[1], 2);
}

void MainWindowTest::f1OpensHelpAndF10TheMenuWhoseArrowsNeverSteer() {
    window_ = StartWindow();
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    LaySnake({{10, 10}}, Heading::Up);

    QTest::keyClick(window_->Canvas(), Qt::Key_F10);
    QVERIFY(QApplication::activePopupWidget() != nullptr);
    // Keys go to the open menu, or to the menu bar when the walk reaches an item with none.
    auto menuKeys = [this]() -> QWidget* {
        QWidget* popup = QApplication::activePopupWidget();
        return popup != nullptr ? popup : window_->menuBar();
    };
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Down, Qt::Key_Right, Qt::Key_Left}) {
        QTest::keyClick(menuKeys(), key);
    }
    QCOMPARE(window_->Session().Game().Direction(), Heading::Up);
    QTest::keyClick(menuKeys(), Qt::Key_Escape);
    // Polls, because the popup may close only after more events are handled.
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);

    QString opened;
    AnswerNextModal([&](QWidget* modal) {
        opened = modal->windowTitle();
        qobject_cast<QDialog*>(modal)->accept();
    });
    QTest::keyClick(window_->Canvas(), Qt::Key_F1);
    QCOMPARE(opened, QStringLiteral("Help"));
}

void MainWindowTest::ctrlQClosesTheWindow() {
    window_ = StartWindow();
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QTest::keyClick(window_->Canvas(), Qt::Key_Q, Qt::ControlModifier);
    // Ctrl+Q hides the window.
    QVERIFY(!window_->isVisible());
}

void MainWindowTest::closingWritesTheFileWithoutEnteringTheRunningGame() {
    // CRLF line endings, which the closing write keeps for slot 1.
    WriteFile("[1]\r\nname=Old\r\nrek=9\r\n");
    window_ = StartWindow("Eve");
    LaySnake({{4, 4}, {4, 5}, {4, 6}, {4, 7}}, Heading::Up);
    // One step keeps Eve's snake of 4 alive; at close its length reaches no slot, so slots 2 to 10
    // stay 0, and slot 11 holds Eve with 0.
    Step();
    window_->close();

    HighScoreTable read;
    ReadScoreFile(path_, read);
    QCOMPARE(read.topNames[1], std::string("Old"));
    QCOMPARE(read.topScores[1], 9);
    QCOMPARE(read.topNames[11], std::string("Eve"));
    QCOMPARE(read.topScores[11], 0);
    for (int slot = 2; slot <= 10; ++slot) {
        QCOMPARE(read.topScores[slot], 0);
    }
    QVERIFY(ReadFile().startsWith("[1]\r\nname=Old\r\nrek=9\r\n"));
}

void MainWindowTest::aFailedWriteAtExitIsShownAndTheProgramGoesOn() {
    // The score folder's place is taken by a file, so the folder cannot be made.
    QFile blocker(dir_->filePath(QStringLiteral("glimmertail")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    window_ = StartWindow();

    QString shown;
    // Queued before close, which shows the box while writing.
    ReadNextErrorBox(&shown);
    window_->close();
    // The system's reason follows: no folder can be made where a file is.
    QCOMPARE(shown, QStringLiteral("Unable to write to ") + QString::fromStdString(path_) +
                        QLatin1Char('\n') + QString::fromLocal8Bit(std::strerror(ENOTDIR)));
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
