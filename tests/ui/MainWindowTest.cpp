/*
 * Drives a real MainWindow through whole games: each test starts from a fresh temporary folder,
 * writes a score file or leaves none, builds the window, steps the game by calling Tick directly
 * and presses keys on its canvas, then checks the game state, the title, grabbed frames and the
 * score file. The constructor opens a name prompt modally, so an answer is always scheduled with
 * AnswerNextModal before the window is built. Dialogs the game opens later are answered the same
 * way, from inside their own loops. Cells are compared with sprites through their 28 x 28 cores,
 * each drawn over black.
 */
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <memory>
#include <string>

#include "DialogAnswerer.h"
#include "game/Cells.h"
#include "scores/ScoreFile.h"
#include "ui/BoardPainter.h"
#include "ui/FieldCanvas.h"
#include "ui/MainWindow.h"
#include "ui/NamePrompt.h"
#include "ui/Top10Dialog.h"
#include "ui/SpriteSet.h"

using namespace glimmertail;
using glimmertail::testing::AnswerNextModal;

namespace {

// What the name prompt looked like and how it was answered.
struct PromptSeen {
    QString caption;
    QString text;
    // The prompt's selected text; the start-up test expects the whole offered name to be selected.
    QString selected;
    // Stays zero until a prompt has been seen.
    int maxLength = 0;
};

// Schedules the answer before the prompt opens, because the prompt's exec() blocks the caller. A
// null typed string leaves the offered name as it is, and any other string replaces it key by key.
// Return accepts and Escape cancels.
void AnswerPrompt(PromptSeen* seen, const QString& typed, bool accept) {
    AnswerNextModal([seen, typed, accept](QWidget* modal) {
        auto* prompt = qobject_cast<NamePrompt*>(modal);
        QVERIFY(prompt != nullptr);
        seen->caption = prompt->windowTitle();
        seen->text = prompt->Entry()->text();
        seen->selected = prompt->Entry()->selectedText();
        seen->maxLength = prompt->Entry()->maxLength();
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
    // Drawn on an opaque black square the size of a sprite, so transparent pixels compare as
    // black, as they show on an empty field.
    QImage onBlack(SpriteSize, SpriteSize, QImage::Format_RGB32);
    onBlack.fill(Qt::black);
    QPainter painter(&onBlack);
    painter.drawPixmap(0, 0, pixmap);
    return onBlack;
}

// The 28 x 28 core of a cell, which no neighbouring sprite overlaps.
QImage CellCore(const QImage& frame, int column, int row) {
    // Columns and rows count from 1, and the core starts 2 pixels into its cell: column 17 starts
    // at x = 16 * CellPitch + 2. The conversion to RGB32 gives the same format as SpriteCore, so
    // the two images can be compared directly.
    return frame.copy(CellPitch * (column - 1) + 2, CellPitch * (row - 1) + 2, 28, 28)
        .convertToFormat(QImage::Format_RGB32);
}

QImage SpriteCore(const QPixmap& pixmap) {
    // Uses the same 2-pixel inset as CellCore, cut from the sprite drawn on black.
    return Sprite(pixmap).copy(2, 2, 28, 28);
}

bool IsBlack(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The alpha byte is masked off, so only the colour decides.
            if ((image.pixel(x, y) & 0xFFFFFFu) != 0) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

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
    void theLastArrowBeforeAStepWins();
    void speedKeysWorkWhilePausedAndTheStepRaisesTheFloor();
    void plusNeverBringsTheIntervalToZero();
    void f2StartsANewGameDuringAPause();
    void f2AfterAGameOverForgetsTheOldBody();
    void gameOverEntersRanksAndShowsTheTop10();
    void gameOverWhileTheTop10IsOpenRefreshesIt();
    void closingWritesTheFileWithoutEnteringTheRunningGame();
    void aFailedWriteAtExitIsShownAndTheProgramGoesOn();

  private:
    // Builds a window with the name prompt accepted and a Top10Dialog wired over its table. The
    // caller owns the window, and top10_ keeps the dialog.
    std::unique_ptr<MainWindow> StartForm(const QString& name = QStringLiteral("Anna"));
    void WriteFile(const QByteArray& text);
    QByteArray ReadFile() const;
    void Step() { form_->Tick(); }
    QImage Frame() { return form_->Canvas()->grab().toImage(); }
    // Lays the snake head first into slots from 1 up, then redraws the board. The direction is the
    // head's heading, given as a VK_ arrow code.
    void LaySnake(std::initializer_list<std::pair<int, int>> segments, int direction);

    // A fresh folder for each test; the score file and its glimmertail subfolder are not made
    // until something writes them.
    std::unique_ptr<QTemporaryDir> dir_;
    std::string path_;
    std::unique_ptr<MainWindow> form_;
    std::unique_ptr<Top10Dialog> top10_;
};

void MainWindowTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    // The score file sits one folder down, so a test can block that folder with a plain file.
    path_ = dir_->filePath(QStringLiteral("glimmertail/tapervine.ini")).toStdString();
}

void MainWindowTest::cleanup() {
    // Let timers a test left behind fire now, not inside the next test's dialogs.
    QTest::qWait(20);
    // The dialog goes first because it reads the window's table. The folder goes last, after the
    // window's destructor has written the score file into it.
    top10_.reset();
    form_.reset();
    dir_.reset();
}

std::unique_ptr<MainWindow> MainWindowTest::StartForm(const QString& name) {
    PromptSeen seen;
    // Answered before construction, because the constructor shows the prompt.
    AnswerPrompt(&seen, name, true);
    auto form = std::make_unique<MainWindow>(path_, 7);
    top10_ = std::make_unique<Top10Dialog>(form->Table());
    form->SetDialogs(top10_.get(), nullptr, nullptr);
    return form;
}

void MainWindowTest::WriteFile(const QByteArray& text) {
    // init makes no folder, so the file's parent folder is made here first.
    QDir().mkpath(QFileInfo(QString::fromStdString(path_)).absolutePath());
    QFile file(QString::fromStdString(path_));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

QByteArray MainWindowTest::ReadFile() const {
    QFile file(QString::fromStdString(path_));
    // Gives an empty array when the file is missing or cannot be opened.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void MainWindowTest::LaySnake(std::initializer_list<std::pair<int, int>> segments, int direction) {
    SnakeGame& game = form_->Game();
    int k = 0;
    // k ends at the number of segments, and that number becomes SnakeLength.
    for (auto [column, row] : segments) {
        ++k;
        game.BodyX[k] = column;
        game.BodyY[k] = row;
    }
    game.SnakeLength = k;
    game.Direction = direction;
    // ComposeBoard rebuilds the board from the new body, so the next frame and the next Tick both
    // see it.
    game.ComposeBoard();
}

void MainWindowTest::startUpOffersTheDashAndCancelKeepsIt() {
    PromptSeen seen;
    AnswerPrompt(&seen, QString(), false);
    form_ = std::make_unique<MainWindow>(path_, 1);

    QCOMPARE(seen.caption, QStringLiteral("Name"));
    QCOMPARE(seen.text, QStringLiteral("-"));
    QCOMPARE(seen.selected, QStringLiteral("-"));
    QCOMPARE(seen.maxLength, 255);
    // Cancelling keeps the offered dash as the player's name.
    QCOMPARE(form_->Table().PlayerName, std::string("-"));
    QCOMPARE(form_->windowTitle(), QStringLiteral("tapervine"));

    SnakeGame& game = form_->Game();
    QCOMPARE(game.SnakeLength, 1);
    // A new game's one-cell snake sits at column 17, row 12, and its cell holds the heading VK_UP.
    QCOMPARE(game.Board.At(17, 12), VK_UP);
    QCOMPARE(form_->Timer.Interval(), 400u);
    QVERIFY(form_->Timer.Enabled());
    int candles = 0;
    for (int column = 1; column <= FieldColumns; ++column) {
        for (int row = 1; row <= FieldRows; ++row) {
            candles += game.Candles.At(column, row) == CellCandle ? 1 : 0;
        }
    }
    // The candle count is random, so only its range is checked.
    QVERIFY(candles >= 1 && candles <= 5);
}

void MainWindowTest::startUpOffersTheLastPlayerAndTakesATypedName() {
    // Slot 11 holds the last player's name, which the prompt offers in place of the dash.
    WriteFile("[11]\nname=Anna\nrek=0\n");
    PromptSeen seen;
    AnswerPrompt(&seen, QStringLiteral("Bo"), true);
    form_ = std::make_unique<MainWindow>(path_, 1);
    QCOMPARE(seen.text, QStringLiteral("Anna"));
    QCOMPARE(form_->Table().PlayerName, std::string("Bo"));
}

void MainWindowTest::theFirstFrameShowsTheBearAtTheCentreAndTheTitle() {
    form_ = StartForm();
    const SpriteSet sprites = SpriteSet::Load();
    QVERIFY(!sprites.BearUp.isNull());
    form_->Game().Candles = Grid();  // a bare field, so only the head shows
    form_->Game().ComposeBoard();

    const QImage frame = Frame();
    QCOMPARE(CellCore(frame, 17, 12), SpriteCore(sprites.BearUp));
    QVERIFY(!IsBlack(CellCore(frame, 17, 12)));
    // The cells to the left of and above the head stay black.
    QVERIFY(IsBlack(CellCore(frame, 16, 12)));
    QVERIFY(IsBlack(CellCore(frame, 17, 11)));
    QCOMPARE(form_->windowTitle(), QStringLiteral("LENGTH: 1    SPEED: 25 mph"));
}

void MainWindowTest::aCandleUnderTheBodyIsNotDrawn() {
    form_ = StartForm();
    const SpriteSet sprites = SpriteSet::Load();
    SnakeGame& game = form_->Game();
    game.Candles = Grid();
    game.Candles.At(10, 11) = CellCandle;  // under the body
    game.Candles.At(3, 3) = CellCandle;    // in the open
    // The body runs down column 10 from the head at row 10, so the body cell at row 11 lies over a
    // candle.
    LaySnake({{10, 10}, {10, 11}, {10, 12}}, VK_RIGHT);

    const QImage frame = Frame();
    QCOMPARE(CellCore(frame, 10, 10), SpriteCore(sprites.BearRight));
    QCOMPARE(CellCore(frame, 10, 11), SpriteCore(sprites.BodyCandle));
    QCOMPARE(CellCore(frame, 3, 3), SpriteCore(sprites.Candle));
    QVERIFY(SpriteCore(sprites.BodyCandle) != SpriteCore(sprites.Candle));
}

void MainWindowTest::theTitleShowsTheSpeedRoundedHalfToEven_data() {
    QTest::addColumn<uint>("interval");
    QTest::addColumn<QString>("title");
    QTest::newRow("start") << 400u << QStringLiteral("LENGTH: 1    SPEED: 25 mph");
    QTest::newRow("one candle") << 375u << QStringLiteral("LENGTH: 1    SPEED: 27 mph");
    // The speed is 10000 divided by the interval: 400 gives 25, and 375 gives 26.67, shown as 27.
    // A tie goes to the even number: 160 gives 62.5 and shows 62, 800 gives 12.5 and shows 12, and
    // 20000 gives 0.5 and shows 0.
    QTest::newRow("fast") << 160u << QStringLiteral("LENGTH: 1    SPEED: 62 mph");
    QTest::newRow("fastest") << 25u << QStringLiteral("LENGTH: 1    SPEED: 400 mph");
    QTest::newRow("tie goes to even") << 800u << QStringLiteral("LENGTH: 1    SPEED: 12 mph");
    QTest::newRow("crawl") << 20000u << QStringLiteral("LENGTH: 1    SPEED: 0 mph");
}

void MainWindowTest::theTitleShowsTheSpeedRoundedHalfToEven() {
    QFETCH(uint, interval);
    QFETCH(QString, title);
    form_ = StartForm();
    form_->Timer.SetInterval(interval);
    // Grabbing the canvas paints it before the title is read.
    Frame();
    QCOMPARE(form_->windowTitle(), title);
}

void MainWindowTest::theLastArrowBeforeAStepWins() {
    form_ = StartForm();
    LaySnake({{10, 10}}, VK_RIGHT);
    // Up, Left and Down all arrive before one step. Only Down counts, so the head goes from (10,
    // 10) to (10, 11).
    QTest::keyClick(form_->Canvas(), Qt::Key_Up);
    QTest::keyClick(form_->Canvas(), Qt::Key_Left);
    QTest::keyClick(form_->Canvas(), Qt::Key_Down);
    Step();
    QCOMPARE(form_->Game().BodyX[1], 10);
    QCOMPARE(form_->Game().BodyY[1], 11);
}

void MainWindowTest::speedKeysWorkWhilePausedAndTheStepRaisesTheFloor() {
    form_ = StartForm();
    LaySnake({{10, 10}}, VK_UP);
    QTest::keyClick(form_->Canvas(), Qt::Key_Pause);
    QVERIFY(!form_->Timer.Enabled());

    // Each keypad plus takes 10 from the interval: 400 - 38 * 10 = 20.
    for (int i = 0; i < 38; ++i) {
        QTest::keyClick(form_->Canvas(), Qt::Key_Plus, Qt::KeypadModifier);
    }
    QCOMPARE(form_->Timer.Interval(), 20u);
    // Left is taken while the game is paused, but nothing moves until the next step.
    QTest::keyClick(form_->Canvas(), Qt::Key_Left);
    QCOMPARE(form_->Game().BodyY[1], 10);  // nothing moves while paused

    form_->TogglePause();
    QVERIFY(form_->Timer.Enabled());
    // The step lifts the interval from 20 to the floor of 25 and moves the head left to column 9.
    Step();
    QCOMPARE(form_->Timer.Interval(), 25u);
    QCOMPARE(form_->Game().BodyX[1], 9);

    // Minus, underscore and keypad minus each add 10, so 25 becomes 55. Equals takes 10 off, as
    // plus does.
    QTest::keyClick(form_->Canvas(), Qt::Key_Minus);
    QTest::keyClick(form_->Canvas(), Qt::Key_Underscore);
    QTest::keyClick(form_->Canvas(), Qt::Key_Minus, Qt::KeypadModifier);
    QCOMPARE(form_->Timer.Interval(), 55u);
    QTest::keyClick(form_->Canvas(), Qt::Key_Equal);
    QCOMPARE(form_->Timer.Interval(), 45u);
}

void MainWindowTest::plusNeverBringsTheIntervalToZero() {
    form_ = StartForm();
    form_->Timer.SetInterval(10);
    // At 10, plus leaves the interval alone instead of making it 0.
    QTest::keyClick(form_->Canvas(), Qt::Key_Plus);
    QCOMPARE(form_->Timer.Interval(), 10u);
    form_->Timer.SetInterval(0xFFFFFFFAu);
    // Minus from 0xFFFFFFFA stops at the largest unsigned value instead of wrapping round.
    QTest::keyClick(form_->Canvas(), Qt::Key_Minus);
    QCOMPARE(form_->Timer.Interval(), 0xFFFFFFFFu);
}

void MainWindowTest::f2StartsANewGameDuringAPause() {
    form_ = StartForm();
    LaySnake({{5, 5}, {5, 6}, {5, 7}}, VK_LEFT);
    form_->Timer.SetInterval(100);
    form_->TogglePause();
    QTest::keyClick(form_->Canvas(), Qt::Key_F2);
    // F2 restarts even while paused: the timer runs again at 400, the snake is one cell at (17,
    // 12), and the old body cell (5, 6) is cleared.
    QVERIFY(form_->Timer.Enabled());
    QCOMPARE(form_->Timer.Interval(), 400u);
    QCOMPARE(form_->Game().SnakeLength, 1);
    QCOMPARE(form_->Game().Board.At(17, 12), VK_UP);
    QCOMPARE(form_->Game().Board.At(5, 6), CellEmpty);
}

void MainWindowTest::f2AfterAGameOverForgetsTheOldBody() {
    form_ = StartForm();
    form_->Game().Candles = Grid();
    // The old snake lies across [17, 11] and runs into the top edge.
    LaySnake({{17, 1},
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
             VK_UP);
    // The head at row 1, facing up, runs into the edge on the next step. The game over then shows
    // the Top 10, which is answered here.
    AnswerNextModal([](QWidget* modal) {
        QVERIFY(qobject_cast<Top10Dialog*>(modal) != nullptr);
        qobject_cast<QDialog*>(modal)->accept();
    });
    Step();
    QVERIFY(!form_->Timer.Enabled());

    QTest::keyClick(form_->Canvas(), Qt::Key_F2);
    // The new head moves from row 12 to row 11, a cell the old body covered. The timer stays on
    // only if F2 dropped the old body.
    Step();
    QCOMPARE(form_->Game().BodyY[1], 11);
    QVERIFY(form_->Timer.Enabled());
}

void MainWindowTest::gameOverEntersRanksAndShowsTheTop10() {
    // Slot 1 holds Old with 2, below the 3 this snake will score.
    WriteFile("[1]\nname=Old\nrek=2\n");
    form_ = StartForm(QStringLiteral("Cy"));
    LaySnake({{4, 1}, {4, 2}, {4, 3}}, VK_UP);

    QString firstRowShown;
    bool clockStoppedWhileShown = false;
    AnswerNextModal([&](QWidget* modal) {
        auto* top10 = qobject_cast<Top10Dialog*>(modal);
        QVERIFY(top10 != nullptr);
        firstRowShown = top10->List->topLevelItem(0)->text(1);
        // Read while the dialog is up, to show that the clock stands still behind it.
        clockStoppedWhileShown = !form_->Timer.Enabled();
        QTest::keyClick(top10, Qt::Key_Return);
    });
    Step();

    QCOMPARE(firstRowShown, QStringLiteral("Cy"));
    QVERIFY(clockStoppedWhileShown);
    // Cy's 3 takes slot 1 and pushes Old down to slot 2.
    QCOMPARE(form_->Table().TopNames[1], std::string("Cy"));
    QCOMPARE(form_->Table().TopScores[1], 3);
    QCOMPARE(form_->Table().TopNames[2], std::string("Old"));
    QVERIFY(top10_->isHidden());
    // The last picture shows the snake where it stopped, facing the edge.
    QCOMPARE(form_->Game().Board.At(4, 1), VK_UP);
}

void MainWindowTest::gameOverWhileTheTop10IsOpenRefreshesIt() {
    form_ = StartForm(QStringLiteral("Di"));
    LaySnake({{4, 1}, {4, 2}}, VK_UP);

    // Set if the game over runs a loop of its own, as a second dialog would.
    auto nestedLoopRan = std::make_shared<bool>(false);
    QString firstRowAfter;
    bool stillTheSameDialog = false;
    AnswerNextModal([&, nestedLoopRan](QWidget* modal) {
        QVERIFY(qobject_cast<Top10Dialog*>(modal) != nullptr);
        // This timer can fire inside Tick only if Tick runs an event loop of its own; it then
        // rejects whatever modal is up. Shared ownership keeps the flag alive if the timer fires
        // only after the test has returned.
        QTimer::singleShot(0, [nestedLoopRan] {
            *nestedLoopRan = true;
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                dialog->reject();
            }
        });
        // The game goes on behind the dialog and ends now.
        form_->Tick();
        // False means the game over refreshed the open dialog instead of running a second modal
        // loop.
        QVERIFY(!*nestedLoopRan);
        firstRowAfter = top10_->List->topLevelItem(0)->text(1);
        stillTheSameDialog = QApplication::activeModalWidget() == modal;
        qobject_cast<QDialog*>(modal)->accept();
    });
    // ShowTop10 opens the dialog modally, and the answer above runs inside its loop.
    form_->ShowTop10();

    QCOMPARE(firstRowAfter, QStringLiteral("Di"));
    QVERIFY(stillTheSameDialog);
    QCOMPARE(form_->Table().TopScores[1], 2);
}

void MainWindowTest::closingWritesTheFileWithoutEnteringTheRunningGame() {
    // The file uses CRLF line ends, and the last check expects this first section back byte for
    // byte.
    WriteFile("[1]\r\nname=Old\r\nrek=9\r\n");
    form_ = StartForm(QStringLiteral("Eve"));
    LaySnake({{4, 4}, {4, 5}, {4, 6}, {4, 7}}, VK_UP);
    // After one step the running game is four cells long, but that length is never entered into
    // the table.
    Step();
    form_.reset();

    HighScoreTable read;
    ReadScoreFile(path_, read);
    QCOMPARE(read.TopNames[1], std::string("Old"));
    QCOMPARE(read.TopScores[1], 9);
    // Slot 11 stores the last player with 0, and the unfinished game takes none of slots 1 to 10.
    QCOMPARE(read.TopNames[11], std::string("Eve"));
    QCOMPARE(read.TopScores[11], 0);
    for (int slot = 2; slot <= 10; ++slot) {
        QCOMPARE(read.TopScores[slot], 0);
    }
    QVERIFY(ReadFile().startsWith("[1]\r\nname=Old\r\nrek=9\r\n"));
}

void MainWindowTest::aFailedWriteAtExitIsShownAndTheProgramGoesOn() {
    // The score folder's place is taken by a file, so the folder cannot be made.
    QFile blocker(dir_->filePath(QStringLiteral("glimmertail")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    form_ = StartForm();

    QString shown;
    // The window's destructor shows the failed write in a message box. It is answered from inside
    // the box's loop, so reset returns.
    AnswerNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box != nullptr);
        shown = box->text();
        box->accept();
    });
    form_.reset();
    // The message names the full path of the score file.
    QCOMPARE(shown, QStringLiteral("Unable to write to ") + QString::fromStdString(path_));
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
