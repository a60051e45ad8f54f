#include "qt/app/GameStart.h"

#include <utility>

#include "scores/ScoreKeeper.h"

namespace glimmertail {

std::unique_ptr<MainWindow> OpenGame(const ScoreFilePlace& place, std::uint32_t randomSeed,
                                     const NameQuestion& askName) {
    ScoreKeeper scores(place);
    std::optional<std::string> name = askName(scores.OfferedName());
    if (!name) {
        return nullptr;
    }
    scores.SetPlayerName(std::move(*name));
    return std::make_unique<MainWindow>(std::move(scores), randomSeed);
}

std::unique_ptr<MainWindow> OpenGame(const std::string& scoreFilePath, std::uint32_t randomSeed,
                                     const NameQuestion& askName) {
    return OpenGame(ScoreFilePlace{scoreFilePath, {}, {}}, randomSeed, askName);
}

}  // namespace glimmertail
