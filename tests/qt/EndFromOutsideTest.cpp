#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <signal.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "game/Grid.h"
#include "qt/app/GameRun.h"
#include "qt/widgets/ErrorBox.h"
#include "qt/widgets/MainWindow.h"
#include "qt/widgets/NamePrompt.h"
#include "scores/ScoreFile.h"
#include "tests/qt/DialogAnswerer.h"

using namespace glimmertail;
using glimmertail::testing::AnswerNextModal;

namespace {

MainWindow* ShownMainWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<MainWindow*>(widget); window && window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

// Runs the action once the main window shows, from inside the program's loop.
void WhenTheWindowShows(std::function<void(MainWindow&)> action) {
    QTimer::singleShot(5, [action = std::move(action)]() mutable {
        if (MainWindow* window = ShownMainWindow()) {
            action(*window);
        } else {
            WhenTheWindowShows(std::move(action));
        }
    });
}

// Opens each dialog in turn, each from inside the loop of the one before, as a player would
// over a running game; the signal comes from inside the innermost.
void OpenThenSignal(MainWindow& window, QStringList dialogs, int signalNumber) {
    if (dialogs.isEmpty()) {
        ::raise(signalNumber);
        return;
    }
    const QString dialog = dialogs.takeFirst();
    QTimer::singleShot(
        0, [&window, dialogs, signalNumber] { OpenThenSignal(window, dialogs, signalNumber); });
    if (dialog == QStringLiteral("About")) {
        window.ShowAbout();
    } else if (dialog == QStringLiteral("Help")) {
        window.ShowHelp();
    } else if (dialog == QStringLiteral("Top 10")) {
        window.ShowTop10();
    } else if (dialog == QStringLiteral("error box")) {
        ShowError(&window, std::runtime_error("Unable to write to nowhere"));
    } else if (dialog == QStringLiteral("game over")) {
        window.Session().Game().LayOut({{4, 1}}, Heading::Up, Grid());
        window.Tick();
    } else {
        QFAIL(qPrintable(QStringLiteral("no such dialog: ") + dialog));
    }
}

}  // namespace

class EndFromOutsideTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void aSignalOverDialogsClosesThemAllAndSaves_data();
    void aSignalOverDialogsClosesThemAllAndSaves();
};

void EndFromOutsideTest::initTestCase() {
    // As a program run from a terminal starts, whatever started the tests.
    for (const int signalNumber : {SIGTERM, SIGHUP, SIGINT}) {
        ::signal(signalNumber, SIG_DFL);
    }
}

void EndFromOutsideTest::aSignalOverDialogsClosesThemAllAndSaves_data() {
    QTest::addColumn<QStringList>("dialogs");
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<bool>("saveFails");
    QTest::newRow("About") << QStringList{QStringLiteral("About")} << SIGTERM << false;
    QTest::newRow("Help") << QStringList{QStringLiteral("Help")} << SIGHUP << false;
    QTest::newRow("Top 10 from the menu")
        << QStringList{QStringLiteral("Top 10")} << SIGINT << false;
    QTest::newRow("an error box over Help")
        << QStringList{QStringLiteral("Help"), QStringLiteral("error box")} << SIGTERM << false;
    QTest::newRow("an error box over the Top 10 over About")
        << QStringList{QStringLiteral("About"), QStringLiteral("Top 10"),
                       QStringLiteral("error box")}
        << SIGTERM << false;
    // The game over's save fails and its box is up; no Top 10 may follow it.
    QTest::newRow("the box of a failed save at game over")
        << QStringList{QStringLiteral("game over")} << SIGTERM << true;
}

void EndFromOutsideTest::aSignalOverDialogsClosesThemAllAndSaves() {
    QFETCH(QStringList, dialogs);
    QFETCH(int, signalNumber);
    QFETCH(bool, saveFails);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string path =
        dir.filePath(QStringLiteral("glimmertail/tapervine.ini")).toStdString();
    // Results a failed save at the end keeps go to the state folder, where the next start finds
    // them: this case's own, so that no later case or test meets them.
    const QString stateHome = dir.filePath(QStringLiteral("state"));
    qputenv("XDG_STATE_HOME", stateHome.toLocal8Bit());
    if (saveFails) {
        // The score folder's place is taken by a file, so the folder cannot be made.
        QFile blocker(dir.filePath(QStringLiteral("glimmertail")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }

    AnswerNextModal([](QWidget* modal) {
        auto* prompt = qobject_cast<NamePrompt*>(modal);
        QVERIFY(prompt != nullptr);
        QTest::keyClicks(prompt->Entry(), QStringLiteral("Flo"));
        prompt->accept();
    });
    WhenTheWindowShows([dialogs, signalNumber](MainWindow& window) {
        OpenThenSignal(window, dialogs, signalNumber);
    });
    // What is still on screen when the program's loop ends, the main window apart.
    QStringList leftShown;
    const QMetaObject::Connection watch =
        connect(qApp, &QCoreApplication::aboutToQuit, [&leftShown] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (widget->isVisible() && qobject_cast<MainWindow*>(widget) == nullptr) {
                    leftShown << widget->windowTitle();
                }
            }
        });
    const int status = RunGame(path, 5);
    disconnect(watch);

    QCOMPARE(status, 0);
    QCOMPARE(leftShown, QStringList());
    if (saveFails) {
        // The signal's save failed too: the result waits for the next start.
        QVERIFY(QFile::exists(stateHome + QStringLiteral("/glimmertail/unsaved-results.ini")));
        return;
    }
    HighScoreTable saved;
    ReadScoreFile(path, saved);
    QCOMPARE(saved.topNames[WorkingSlot], std::string("Flo"));
}

QTEST_MAIN(EndFromOutsideTest)
#include "EndFromOutsideTest.moc"
