/*
 * Saves the score table, sending any failure either to RunHandler's error box or to standard
 * error.
 */
#include "qt/widgets/SaveTable.h"

#include <cstdio>
#include <exception>

#include "qt/widgets/ErrorBox.h"

namespace glimmertail {

void SaveTable(ScoreKeeper& scores, QWidget* parent, SaveFailures report) {
    const auto save = [&] { scores.Save(); };
    if (report == SaveFailures::ShowErrorBox) {
        RunHandler(parent, save);
        return;
    }
    // Every exception, of whatever type, is caught and printed here, so the program goes on.
    try {
        save();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "glimmertail: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "glimmertail: An unexpected error occurred.\n");
    }
}

}  // namespace glimmertail
