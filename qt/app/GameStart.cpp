#include "qt/app/GameStart.h"

#include <utility>

#include "scores/ScoreFile.h"

namespace glimmertail {

std::unique_ptr<MainWindow> OpenGame(const std::string& scoreFilePath, std::uint32_t randomSeed,
                                     const NameQuestion& askName) {
    HighScoreTable table;
    ReadScoreFile(scoreFilePath, table);
    std::optional<std::string> name = askName(table.topNames[WorkingSlot]);
    if (!name) {
        return nullptr;
    }
    table.playerName = std::move(*name);
    return std::make_unique<MainWindow>(scoreFilePath, std::move(table), randomSeed);
}

}  // namespace glimmertail
