// Glimmertail: steer the bear-faced snake, eat the lit candles, keep your place in the Top 10.

#include <QApplication>

#include "game/RandomSource.h"
#include "ui/GameRun.h"
#include "ui/ScoreFileLocation.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("glimmertail"));

    using namespace glimmertail;
    // Runs until the window is closed or the program is told to end (a signal, the session's
    // end); either way the score file is written on the way out.
    return RunGame(ScoreFileLocation(), SeededRandom::SeedFromClock());
}
