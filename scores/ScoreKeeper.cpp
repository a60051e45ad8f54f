#include "scores/ScoreKeeper.h"

#include <utility>

#include "scores/ScoreFile.h"
#include "storage/IniFile.h"
#include "storage/IniWriteError.h"
#include "storage/SaveFile.h"
#include "storage/SaveLock.h"
#include "storage/SystemErrorText.h"

namespace glimmertail {

ScoreKeeper::ScoreKeeper(std::string path) : ScoreKeeper(ScoreFilePlace{std::move(path), {}}) {}

ScoreKeeper::ScoreKeeper(ScoreFilePlace place) : place_(std::move(place)) {
    // Taken only where there is a file to read: a first run makes no folder before it saves.
    if (FileFolderExists(place_.path)) {
        const SaveLock lock(LockPath(), LockWait);
        FinishInterruptedSave(place_.path);
        ReadScoreFile(place_, table_);
    } else {
        ReadScoreFile(place_, table_);
    }
    // Until told otherwise, the player is the one the file names last.
    table_.playerName = table_.topNames[WorkingSlot];
}

void ScoreKeeper::SetPlayerName(std::string name) {
    table_.playerName = std::move(name);
}

void ScoreKeeper::EnterResult(std::int32_t snakeLength) {
    table_.EnterResult(snakeLength);
    unsaved_.push_back({table_.playerName, snakeLength});
}

std::optional<std::string> ScoreKeeper::Save() {
    // Past the wait, the save goes on without the lock: a copy hung while saving must not cost
    // this one its results.
    const SaveLock lock(LockPath(), LockWait);
    // A file cut short by a save in place that could not be put right yet holds less than the
    // table: merging into it would make that loss final.
    if (!FinishInterruptedSave(place_.path)) {
        throw IniWriteError(place_.path, LastSystemErrorText());
    }
    // While there is no file yet, what a former place holds is merged into and saved here.
    IniFile file(place_.path, place_.formerPaths);
    HighScoreTable merged;
    ReadScoreTable(file, merged);
    // Each ranked in as the game over ranked it here.
    for (const Result& result : unsaved_) {
        merged.playerName = result.name;
        merged.EnterResult(result.length);
    }
    merged.playerName = table_.playerName;
    PutScoreTable(merged, file);
    std::optional<std::string> notice = file.UpdateFile();

    unsaved_.clear();
    merged.topNames[WorkingSlot] = merged.playerName;
    table_ = std::move(merged);
    if (notice && !told_.insert(*notice).second) {
        notice.reset();
    }
    return notice;
}

}  // namespace glimmertail
