#include "scores/ScoreKeeper.h"

#include <optional>
#include <utility>

#include "scores/ScoreFile.h"
#include "storage/IniFile.h"
#include "storage/IniWriteError.h"
#include "storage/RemoveFile.h"
#include "storage/SameFile.h"
#include "storage/SaveFile.h"
#include "storage/SaveLock.h"
#include "storage/SystemErrorText.h"

namespace glimmertail {

ScoreKeeper::ScoreKeeper(std::string path) : ScoreKeeper(ScoreFilePlace{std::move(path), {}, {}}) {}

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
    if (place_.keptResultsPath.empty()) {
        return;
    }
    if (std::optional<KeptResults> kept = ReadKeptResults(place_.keptResultsPath)) {
        keptFileRead_ = true;
        for (const GameResult& result : kept->results) {
            table_.playerName = result.name;
            table_.EnterResult(result.length);
        }
        unsaved_ = kept->results;
        carried_ = std::move(kept->results);
        // That run's player was the last one.
        table_.topNames[WorkingSlot] = kept->playerName;
        table_.playerName = kept->playerName;
    }
}

void ScoreKeeper::SetPlayerName(std::string name) {
    table_.playerName = std::move(name);
}

void ScoreKeeper::EnterResult(std::int32_t snakeLength) {
    table_.EnterResult(snakeLength);
    unsaved_.push_back({table_.playerName, snakeLength});
}

std::optional<std::string> ScoreKeeper::Save(std::chrono::milliseconds lockWait) {
    // Past the wait, the save goes on without the lock: a copy hung while saving must not cost
    // this one its results.
    const SaveLock lock(LockPath(), lockWait);
    // A file cut short by a save in place that could not be put right yet holds less than the
    // table: merging into it would make that loss final.
    if (!FinishInterruptedSave(place_.path)) {
        throw IniWriteError(place_.path, LastSystemErrorText());
    }
    // While there is no file yet, what a former place holds is merged into and saved here.
    IniFile file(place_.path, place_.formerPaths);
    HighScoreTable merged;
    ReadScoreTable(file, merged);
    // Nothing new, nothing written: a file made by hand stays as it was made.
    if (unsaved_.empty() && merged.topNames[WorkingSlot] == table_.playerName) {
        merged.playerName = table_.playerName;
        table_ = std::move(merged);
        return std::nullopt;
    }
    // Each ranked in as the game over ranked it here.
    for (const GameResult& result : unsaved_) {
        merged.playerName = result.name;
        merged.EnterResult(result.length);
    }
    merged.playerName = table_.playerName;
    PutScoreTable(merged, file);
    std::optional<std::string> notice = file.UpdateFile();

    unsaved_.clear();
    carried_.clear();
    merged.topNames[WorkingSlot] = merged.playerName;
    table_ = std::move(merged);
    // The kept results are in the file now: left behind, the next start would enter them again.
    if (keptFileRead_ && !RemoveFile(place_.keptResultsPath)) {
        try {
            KeepResults(place_.keptResultsPath, {table_.playerName, {}});
        } catch (const IniWriteError&) {
        }
    }
    keptFileRead_ = false;
    if (notice && !told_.insert(*notice).second) {
        notice.reset();
    }
    return notice;
}

bool ScoreKeeper::KeepUnsaved() {
    if (unsaved_.empty()) {
        return true;
    }
    if (place_.keptResultsPath.empty()) {
        return false;
    }
    try {
        KeepResults(place_.keptResultsPath, {table_.playerName, unsaved_});
    } catch (const IniWriteError&) {
        return false;
    }
    // Whatever an earlier run kept is among them: the file now holds this run's list.
    keptFileRead_ = true;
    return true;
}

bool ScoreKeeper::OwnsFile(const std::string& path) const {
    return SameFile(path, place_.path) || SameFile(path, LockPath()) ||
           (!place_.keptResultsPath.empty() && SameFile(path, place_.keptResultsPath));
}

}  // namespace glimmertail
