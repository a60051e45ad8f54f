#include "scores/ScoreKeeper.h"

#include <utility>

#include "scores/ScoreFile.h"

namespace glimmertail {

ScoreKeeper::ScoreKeeper(std::string path) : ScoreKeeper(ScoreFilePlace{std::move(path), {}}) {}

ScoreKeeper::ScoreKeeper(ScoreFilePlace place) : place_(std::move(place)) {
    ReadScoreFile(place_, table_);
}

void ScoreKeeper::SetPlayerName(std::string name) {
    table_.playerName = std::move(name);
}

void ScoreKeeper::EnterResult(std::int32_t snakeLength) {
    table_.EnterResult(snakeLength);
}

void ScoreKeeper::Save() {
    WriteScoreFile(place_, table_);
}

}  // namespace glimmertail
