#include "scores/ScoreKeeper.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "scores/ScoreFile.h"
#include "scores/SharedKeptResults.h"
#include "storage/IniFile.h"
#include "storage/IniWriteError.h"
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
        if (lock.Held()) {
            FinishInterruptedSave(place_.path);
        }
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
        for (const GameResult& result : kept->results) {
            table_.playerName = result.name;
            table_.EnterResult(result.length);
        }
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

SaveReport ScoreKeeper::Save(std::chrono::milliseconds lockWait) {
    const SaveLock lock(LockPath(), lockWait);
    if (lock.Busy()) {
        return SaveReport{.waiting = "Unable to save to " + place_.path +
                                     " now: another copy of the game is still saving to it.",
                          .notice = std::nullopt,
                          .claimed = {}};
    }
    if (!lock.Held()) {
        throw IniWriteError(place_.path, lock.Failure());
    }
    // A file cut short by a save in place that could not be put right yet holds less than the
    // table: merging into it would make that loss final.
    if (!FinishInterruptedSave(place_.path)) {
        throw IniWriteError(place_.path, LastSystemErrorText());
    }
    // While there is no file yet, what a former place holds is merged into and saved here.
    IniFile file(place_.path, place_.formerPaths);
    HighScoreTable merged;
    ReadScoreTable(file, merged);
    // Under the score file's lock, so that no other copy claims them too.
    std::vector<GameResult> claimed;
    if (!place_.keptResultsPath.empty()) {
        claimed = ClaimKeptResults(place_.keptResultsPath, lockWait);
    }
    // Nothing new, nothing written: a file made by hand stays as it was made.
    if (claimed.empty() && unsaved_.empty() && merged.topNames[WorkingSlot] == table_.playerName) {
        merged.playerName = table_.playerName;
        table_ = std::move(merged);
        carried_.clear();
        return SaveReport{};
    }
    // Each ranked in as the game over ranked it, earlier runs' first.
    for (const std::vector<GameResult>* results : {&claimed, &unsaved_}) {
        for (const GameResult& result : *results) {
            merged.playerName = result.name;
            merged.EnterResult(result.length);
        }
    }
    merged.playerName = table_.playerName;
    PutScoreTable(merged, file);
    SaveReport report{.waiting = std::nullopt, .notice = file.UpdateFile(), .claimed = {}};

    unsaved_.clear();
    carried_.clear();
    merged.topNames[WorkingSlot] = merged.playerName;
    table_ = std::move(merged);
    // The claimed results are in the file now: left kept, a later save would enter them again.
    // Their drop waits as long as any save, whatever this one's wait: keeping is quick.
    if (!claimed.empty()) {
        DropClaimedResults(place_.keptResultsPath, claimed.size(), LockWait);
        report.claimed = std::move(claimed);
    }
    if (report.notice && !told_.insert(*report.notice).second) {
        report.notice.reset();
    }
    return report;
}

std::optional<std::string> ScoreKeeper::KeepUnsaved(std::chrono::milliseconds lockWait) {
    if (unsaved_.empty()) {
        return std::nullopt;
    }
    if (place_.keptResultsPath.empty()) {
        return std::string();
    }
    try {
        AddKeptResults(place_.keptResultsPath, {table_.playerName, unsaved_}, lockWait);
    } catch (const IniWriteError& error) {
        return std::string(error.what());
    }
    // Kept, they are for a later save to claim, this run's or another's: no longer this run's.
    unsaved_.clear();
    return std::nullopt;
}

bool ScoreKeeper::OwnsFile(const std::string& path) const {
    return SameFile(path, place_.path) || SameFile(path, LockPath()) ||
           (!place_.keptResultsPath.empty() && SameFile(path, place_.keptResultsPath));
}

}  // namespace glimmertail
