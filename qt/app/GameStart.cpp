#include "qt/app/GameStart.h"

#include <utility>

#include "scores/KeptResults.h"
#include "scores/ScoreKeeper.h"
#include "storage/SaveFile.h"

namespace glimmertail {

std::unique_ptr<MainWindow> OpenGame(const std::string& scoreFilePath, std::uint32_t randomSeed,
                                     const NameQuestion& askName) {
    // Results that could not be saved as a run ended wait beside the saves' recovery copies.
    ScoreKeeper scores(ScoreFilePlace{
        scoreFilePath, {}, SaveRecoveryFolder() + "/" + std::string(KeptResultsName)});
    std::optional<std::string> name = askName(scores.OfferedName());
    if (!name) {
        return nullptr;
    }
    scores.SetPlayerName(std::move(*name));
    return std::make_unique<MainWindow>(std::move(scores), randomSeed);
}

}  // namespace glimmertail
