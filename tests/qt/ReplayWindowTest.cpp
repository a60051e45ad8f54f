// A recording played back in the real window: on the window's own clock, at the recorded speed,
// to the same last board, with "Replay – " in the title and "Replay ended – " at its end, the
// player's keys ignored but Pause, which holds it, no Top 10 at its game overs and no score file
// made.

#include <QAction>
#include <QDir>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "qt/widgets/MainWindow.h"
#include "session/PlayRecording.h"
#include "session/PlaySession.h"
#include "tests/support/ScreenlessFrontEnd.h"

using namespace glimmertail;

namespace {

// Two quick games played without a window, recorded: every step at the fastest speed, a pause
// held for a while in the first, and each game left to run into the edge or its own body.
struct Played {
    PlayRecording recording;
    std::vector<Grid> lastBoards;
};

Played PlayTwoQuickGames(const QString& folder) {
    testing::ScreenlessFrontEnd frontEnd;
    const std::string path = QDir(folder).filePath("run.txt").toStdString();
    ScoreKeeper scores(QDir(folder).filePath("played.ini").toStdString());
    scores.SetPlayerName("Cy");
    PlaySession session(frontEnd, std::move(scores), 2026);
    session.RecordTo(path);
    session.Start();
    Played played;
    for (int game = 0; game < 2; ++game) {
        for (int i = 0; i < 40; ++i) {
            session.Do(Command::Faster);
        }
        session.Do(Command::SteerLeft);
        session.Tick();
        session.Do(Command::TogglePause);
        session.Do(Command::SteerDown);
        session.Do(Command::TogglePause);
        while (frontEnd.clockPeriod) {
            session.Tick();
        }
        played.lastBoards.push_back(session.Board());
        session.Do(Command::NewGame);
    }
    RecordingRead read = ReadRecordingFile(path);
    if (!read.recording) {
        qFatal("%s", read.error.c_str());
    }
    played.recording = std::move(*read.recording);
    return played;
}

}  // namespace

class ReplayWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void aReplayPlaysInTheWindowToTheRecordedEndAndKeepsNoScores();
};

void ReplayWindowTest::aReplayPlaysInTheWindowToTheRecordedEndAndKeepsNoScores() {
    QTemporaryDir played;
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    const Played run = PlayTwoQuickGames(played.path());

    MainWindow window(run.recording);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Keys that would turn the snake into the edge at once if they reached the game.
    QTest::keyClick(&window, Qt::Key_Right);
    QTest::keyClick(&window, Qt::Key_F2);
    // Pause holds the replay, and the Pause item shows it checked, until Pause again.
    QAction* pauseItem = window.menuBar()->actions().first();
    QCOMPARE(pauseItem->text(), QStringLiteral("Pause"));
    QTest::keyClick(&window, Qt::Key_Pause);
    QVERIFY(window.Session().Paused());
    QVERIFY(!window.Clock().Running());
    QCOMPARE(pauseItem->text(), QStringLiteral("\u2713 Pause"));
    QTest::keyClick(&window, Qt::Key_Pause);
    QVERIFY(window.Clock().Running());
    QCOMPARE(pauseItem->text(), QStringLiteral("Pause"));
    const Replay& replay = *window.Session().Replaying();
    QVERIFY(QTest::qWaitFor([&replay] { return replay.Done() || replay.Fault(); }, 120000));
    QVERIFY2(!replay.Fault(), replay.Fault().value_or("").c_str());
    QCOMPARE(replay.Games().size(), 2u);

    QVERIFY(window.Session().Board() == run.lastBoards.back());
    // The title says the replay has ended, and Pause does not take it on.
    QVERIFY2(window.windowTitle().startsWith(QStringLiteral("Replay ended \u2013 LENGTH: ")),
             qPrintable(window.windowTitle()));
    QVERIFY(!window.Clock().Running());
    QTest::keyClick(&window, Qt::Key_Pause);
    QVERIFY(!window.Clock().Running());
    QCOMPARE(pauseItem->text(), QStringLiteral("Pause"));
    QVERIFY(QApplication::activeModalWidget() == nullptr);  // no Top 10 came up
    window.close();
    QVERIFY(QDir(config.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

QTEST_MAIN(ReplayWindowTest)
#include "ReplayWindowTest.moc"
