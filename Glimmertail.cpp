// Glimmertail: steer the bear-faced snake, eat the lit candles, keep your place in the Top 10.

#include <QApplication>

#include "game/RandomSource.h"
#include "ui/About.h"
#include "ui/Help.h"
#include "ui/MainWindow.h"
#include "ui/ScoreFileLocation.h"
#include "ui/ShowTop10.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("glimmertail"));

    using namespace glimmertail;
    // The main window reads the scores and asks for the name before anything shows.
    TForm1 form(ScoreFileLocation(), SeededRandom::SeedFromClock());
    TTop10 top10(form.Table(), &form);
    TAboutBox about(&form);
    THelpBox help(&form);
    form.SetDialogs(&top10, &about, &help);

    form.showMaximized();
    // The dialogs go before the main window, whose destruction writes the score file.
    return application.exec();
}
