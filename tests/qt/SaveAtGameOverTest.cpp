/*
 * Checks what a game over does with the score file when the window is real. Each test gets a fresh
 * temporary folder from init, and opens a game through OpenGame that ends at its first Tick. Modal
 * dialogs are answered by callbacks set up with AnswerNextModal before that Tick, so each callback
 * sees the file and the session as they are while its dialog is up. cleanup drops the window
 * before the folder. The second test runs on into the window's close and a second OpenGame, where
 * the result the exit could not save is written once the folder can be made.
 */
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include "qt/app/GameStart.h"
#include "qt/widgets/FieldCanvas.h"
#include "qt/widgets/MainWindow.h"
#include "qt/widgets/Top10Dialog.h"
#include "scores/ScoreFile.h"
#include "tests/qt/DialogAnswerer.h"

using namespace glimmertail;
using glimmertail::testing::AnswerNextModal;
using glimmertail::testing::ReadNextErrorBox;

class SaveAtGameOverTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void theRankedTableIsSavedBeforeTheTop10Shows();
    void aFailedSaveIsShownAndPlayGoesOn();

  private:
    // A game for the named player whose snake, three long, runs into the top edge at the next
    // step.
    void StartGameAboutToEnd(const std::string& name);
    // The score file's place, with where a run keeps what it could not save.
    ScoreFilePlace Place() const;
    QByteArray ReadFile() const;

    std::unique_ptr<QTemporaryDir> dir_;
    QString path_;
    std::unique_ptr<MainWindow> window_;
};

// Each test function gets a new folder. The score path sits in a "glimmertail" subfolder that does
// not exist yet, so the game must create it, or a plain file of that name can block it.
void SaveAtGameOverTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    path_ = dir_->filePath(QStringLiteral("glimmertail/tapervine.ini"));
}

// The short wait lets queued events run first. The window is then destroyed while its folder still
// exists, and only then is the folder removed.
void SaveAtGameOverTest::cleanup() {
    QTest::qWait(20);
    window_.reset();
    dir_.reset();
}

ScoreFilePlace SaveAtGameOverTest::Place() const {
    // The second member is left empty. Results that cannot be saved go under "state" in the same
    // temporary folder, so they are removed with it.
    return ScoreFilePlace{
        path_.toStdString(),
        {},
        dir_->filePath(QStringLiteral("state/unsaved-results.ini")).toStdString()};
}

void SaveAtGameOverTest::StartGameAboutToEnd(const std::string& name) {
    // The name callback ignores what it is offered, so the given name is used without asking.
    window_ = OpenGame(Place(), 3, [name](const std::string&) { return name; });
    window_->Session().Game().LayOut({{4, 1}, {4, 2}, {4, 3}}, Heading::Up,
                                     window_->Session().Game().Candles());
}

QByteArray SaveAtGameOverTest::ReadFile() const {
    QFile file(path_);
    // A missing or unreadable file gives an empty array, so "not written yet" compares as empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void SaveAtGameOverTest::theRankedTableIsSavedBeforeTheTop10Shows() {
    QVERIFY(QDir().mkpath(QFileInfo(path_).absolutePath()));
    QFile seed(path_);
    QVERIFY(seed.open(QIODevice::WriteOnly));
    // The seed has a comment line, CRLF line ends and "Old" with 2 in slot 1, so the test can
    // check that the save keeps the comment and the line ends and reranks around the old entry.
    seed.write("; kept by hand\r\n[1]\r\nname=Old\r\nrek=2\r\n");
    seed.close();
    StartGameAboutToEnd("Cy");

    QByteArray savedWhenShown;
    AnswerNextModal([&](QWidget* modal) {
        QVERIFY(qobject_cast<Top10Dialog*>(modal) != nullptr);
        // The file is read while the Top 10 is still open. Matching content at this point proves
        // the save came before the dialog.
        savedWhenShown = ReadFile();
        qobject_cast<QDialog*>(modal)->accept();
    });
    window_->Tick();

    HighScoreTable saved;
    ReadScoreFile(path_.toStdString(), saved);
    // Cy's 3 outranks Old's 2, so Cy takes slot 1 and Old moves down to slot 2.
    QCOMPARE(saved.topNames[1], std::string("Cy"));
    QCOMPARE(saved.topScores[1], 3);
    QCOMPARE(saved.topNames[2], std::string("Old"));
    QCOMPARE(saved.topScores[2], 2);
    QCOMPARE(saved.topNames[WorkingSlot], std::string("Cy"));
    // Only the start is fixed: the kept comment, then slot 1 rewritten as Cy with 3, then the
    // heading of slot 2.
    QVERIFY(savedWhenShown.startsWith("; kept by hand\r\n[1]\r\nname=Cy\r\nrek=3\r\n[2]\r\n"));
    QCOMPARE(ReadFile(), savedWhenShown);

    // The file already holds what the exit writes.
    window_->close();
    QCOMPARE(ReadFile(), savedWhenShown);
}

// A plain file where the folder should be makes creating the folder fail with ENOTDIR.
void SaveAtGameOverTest::aFailedSaveIsShownAndPlayGoesOn() {
    // The score folder's place is taken by a file, so the folder cannot be made.
    QFile blocker(dir_->filePath(QStringLiteral("glimmertail")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    StartGameAboutToEnd("Di");

    QString shown;
    QWidget* boxParent = nullptr;
    bool top10Shown = false;
    AnswerNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box != nullptr);
        shown = box->text();
        boxParent = box->parentWidget();
        // The answer for the Top 10 is registered inside the error box's answer, before the box is
        // accepted. top10Shown can therefore only be set if the Top 10 follows the box.
        AnswerNextModal([&](QWidget* next) {
            top10Shown = qobject_cast<Top10Dialog*>(next) != nullptr;
            if (auto* dialog = qobject_cast<QDialog*>(next)) {
                dialog->accept();
            }
        });
        box->accept();
    });
    window_->Tick();

    QCOMPARE(shown, QStringLiteral("Unable to write to ") + path_ + QLatin1Char('\n') +
                        QString::fromLocal8Bit(std::strerror(ENOTDIR)));
    QCOMPARE(boxParent, window_.get());
    QVERIFY(top10Shown);
    // The in-memory table still ranks Di even though nothing reached the disk.
    QCOMPARE(window_->Session().Table().topNames[1], std::string("Di"));
    QCOMPARE(window_->Session().Table().topScores[1], 3);

    // Play goes on: a new game starts and its snake moves.
    QTest::keyClick(window_->Canvas(), Qt::Key_F2);
    QVERIFY(window_->Session().Clock().Enabled());
    window_->Tick();
    QCOMPARE(window_->Session().Game().Segment(1).row, 11);

    // The exit's save fails the same way, says so too, and keeps the result for the next start.
    QString shownAtExit;
    // Set up before close, so the text of the exit's error box is captured.
    ReadNextErrorBox(&shownAtExit);
    window_->close();
    QCOMPARE(
        shownAtExit,
        shown + QStringLiteral("\nThe results are kept, and will be saved at the next start."));
    window_.reset();

    // The next start, with the folder back, saves it before the first game and says so.
    QVERIFY(blocker.remove());
    QString shownAtStart;
    ReadNextErrorBox(&shownAtStart);
    window_ = OpenGame(Place(), 3, [](const std::string&) { return std::string("Ed"); });
    QVERIFY2(shownAtStart.contains(QStringLiteral("Di 3")), qPrintable(shownAtStart));
    QVERIFY2(shownAtStart.contains(QStringLiteral("saved in the Top 10 now")),
             qPrintable(shownAtStart));
    HighScoreTable saved;
    ReadScoreFile(path_.toStdString(), saved);
    QCOMPARE(saved.topNames[1], std::string("Di"));
    QCOMPARE(saved.topScores[1], 3);
    // Slot 2 holding 0 shows that only Di's kept result was written; Ed has not played yet.
    QCOMPARE(saved.topScores[2], 0);
}

QTEST_MAIN(SaveAtGameOverTest)
#include "SaveAtGameOverTest.moc"
