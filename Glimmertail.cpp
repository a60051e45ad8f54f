// Glimmertail: steer the bear-faced snake, eat the lit candles, keep your place in the Top 10.

#include <QApplication>
#include <QCoreApplication>

#include <memory>

#include "game/RandomSource.h"
#include "ui/CommandLine.h"
#include "ui/DisplayCheck.h"
#include "ui/GameStart.h"
#include "ui/ScoreFileLocation.h"

int main(int argc, char* argv[]) {
    using namespace glimmertail;
    QCoreApplication::setApplicationName(QStringLiteral("glimmertail"));
    QCoreApplication::setApplicationVersion(QStringLiteral(GLIMMERTAIL_VERSION));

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

    const std::unique_ptr<MainWindow> window =
        OpenGame(ScoreFileLocation(), commandLine.seed.value_or(SeededRandom::SeedFromClock()));
    window->showMaximized();
    // Closing the window ends the loop; the window's destruction then writes the score file.
    return application.exec();
}
