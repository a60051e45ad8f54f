// Glimmertail: steer the bear-faced snake, eat the lit candles, keep your place in the Top 10.

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/RandomSource.h"
#include "presentation/ReplayStart.h"
#include "qt/app/CommandLine.h"
#include "qt/app/DisplayCheck.h"
#include "qt/app/GameRun.h"
#include "qt/app/LostDisplay.h"
#include "scores/XdgScoreFilePlace.h"

int main(int argc, char* argv[]) {
    using namespace glimmertail;
    QCoreApplication::setApplicationName(QStringLiteral("glimmertail"));
    QCoreApplication::setApplicationVersion(QStringLiteral(GLIMMERTAIL_VERSION));
    // Desktops match the window to its desktop entry by this name (Wayland's app id).
    QGuiApplication::setDesktopFileName(QStringLiteral(GLIMMERTAIL_APP_ID));

    // The command line is read before anything connects to a display, as the bytes it came in
    // (QApplication, made later, takes its own options out of argv).
    const std::vector<std::string> arguments = ArgumentBytes(argc, argv);
    CommandLine commandLine;
    {
        const QCoreApplication withoutDisplay(argc, argv);
        commandLine = ReadCommandLine(arguments);
    }
    if (commandLine.exitStatus) {
        return *commandLine.exitStatus;
    }
    // A recording is read, and checked when asked, before any display too.
    std::optional<PlayRecording> replay;
    if (commandLine.replayPath) {
        ReplayStart start = StartReplay(*commandLine.replayPath, commandLine.checkReplay);
        std::fputs(start.output.c_str(), stdout);
        std::fputs(start.errors.c_str(), stderr);
        if (start.exitStatus) {
            return *start.exitStatus;
        }
        replay = std::move(start.recording);
    }

    WatchForNoDisplay();
    QApplication application(argc, argv);
    StopWatchingForNoDisplay();
    SaveWhenTheDisplayIsLost();

    if (replay) {
        return RunReplay(std::move(*replay), commandLine.replayUntil);
    }
    // Runs until the window is closed or the program is told to end (a signal, the session's
    // end); either way the score file is written on the way out.
    return RunGame(XdgScoreFilePath(), commandLine.seed.value_or(SeededRandom::SeedFromClock()),
                   commandLine.recordPath);
}
