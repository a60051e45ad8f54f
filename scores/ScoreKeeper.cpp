#include "scores/ScoreKeeper.h"

#include <utility>

#include "scores/ScoreFile.h"

namespace glimmertail {

ScoreKeeper::ScoreKeeper(std::string path) : path_(std::move(path)) {
    ReadScoreFile(path_, table_);
}

void ScoreKeeper::SetPlayerName(std::string name) {
    table_.playerName = std::move(name);
}

void ScoreKeeper::EnterResult(std::int32_t snakeLength) {
    table_.EnterResult(snakeLength);
}

void ScoreKeeper::Save() {
    WriteScoreFile(path_, table_);
}

}  // namespace glimmertail
