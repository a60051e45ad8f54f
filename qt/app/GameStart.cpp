/*
 * Makes the main window for a run: NamedScores reads the scores and asks the name, and the window
 * takes those scores and the seed.
 */
#include "qt/app/GameStart.h"

#include <optional>
#include <utility>

#include "scores/ScoreKeeper.h"

namespace glimmertail {

std::unique_ptr<MainWindow> OpenGame(const ScoreFilePlace& place, std::uint32_t randomSeed,
                                     const NameQuestion& askName) {
    std::optional<ScoreKeeper> scores = NamedScores(place, askName);
    // Without scores no window is made, so callers must check for null.
    if (!scores) {
        return nullptr;
    }
    return std::make_unique<MainWindow>(std::move(*scores), randomSeed);
}

std::unique_ptr<MainWindow> OpenGame(const std::string& scoreFilePath, std::uint32_t randomSeed,
                                     const NameQuestion& askName) {
    // Only the path is known here, so the place's other two parts stay empty.
    return OpenGame(ScoreFilePlace{scoreFilePath, {}, {}}, randomSeed, askName);
}

}  // namespace glimmertail
