// Glimmertail: steer the bear-faced snake, eat the lit candles, keep your place in the Top 10.

#include <QApplication>

#include "game/RandomSource.h"
#include "ui/GameStart.h"
#include "ui/ScoreFileLocation.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("glimmertail"));

    using namespace glimmertail;
    const std::unique_ptr<MainWindow> window =
        OpenGame(ScoreFileLocation(), SeededRandom::SeedFromClock());
    window->showMaximized();
    // Closing the window ends the loop; the window's destruction then writes the score file.
    return application.exec();
}
