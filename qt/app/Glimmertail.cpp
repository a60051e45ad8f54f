// Glimmertail: steer the bear-faced snake, eat the lit candles, keep your place in the Top 10.

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>

#include "game/RandomSource.h"
#include "qt/app/CommandLine.h"
#include "qt/app/DisplayCheck.h"
#include "qt/app/GameRun.h"
#include "qt/app/LostDisplay.h"
#include "qt/app/ScoreFileLocation.h"

int main(int argc, char* argv[]) {
    using namespace glimmertail;
    QCoreApplication::setApplicationName(QStringLiteral("glimmertail"));
    QCoreApplication::setApplicationVersion(QStringLiteral(GLIMMERTAIL_VERSION));
    // Desktops match the window to its desktop entry by this name (Wayland's app id).
    QGuiApplication::setDesktopFileName(QStringLiteral(GLIMMERTAIL_APP_ID));

    // The command line is read before anything connects to a display.
    CommandLine commandLine;
    {
        const QCoreApplication withoutDisplay(argc, argv);
        commandLine = ReadCommandLine(QCoreApplication::arguments());
    }
    if (commandLine.exitStatus) {
        return *commandLine.exitStatus;
    }

    WatchForNoDisplay();
    QApplication application(argc, argv);
    StopWatchingForNoDisplay();
    SaveWhenTheDisplayIsLost();

    // Runs until the window is closed or the program is told to end (a signal, the session's
    // end); either way the score file is written on the way out.
    return RunGame(ScoreFileLocation(), commandLine.seed.value_or(SeededRandom::SeedFromClock()));
}
