/*
 * Keeps results that several copies of the game share in one file. Each read-and-rewrite of the
 * file runs under a SaveLock on a separate lock path. AddKeptResults appends under that lock. A
 * save first calls ClaimKeptResults to read what the file holds, then calls DropClaimedResults
 * with the number it entered; only that many are removed from the front, so results added in
 * between stay in the file.
 */
#include "scores/SharedKeptResults.h"

#include <cstddef>
#include <optional>
#include <utility>

#include "storage/IniWriteError.h"
#include "storage/RemoveFile.h"
#include "storage/SaveLock.h"

namespace glimmertail {
namespace {

// What the file keeps; nothing kept when it is not there.
KeptResults ReadAll(const std::string& keptPath) {
    std::optional<KeptResults> kept = ReadKeptResults(keptPath);
    // When ReadKeptResults gives nothing, the result starts with no results and a default player
    // name.
    return kept ? std::move(*kept) : KeptResults{};
}

}  // namespace

std::string KeptResultsLockPath(const std::string& keptPath) {
    return keptPath + ".lock";
}

void AddKeptResults(const std::string& keptPath, const KeptResults& kept,
                    std::chrono::milliseconds wait) {
    // The lock is held until the function returns, so the read, append and write below act as one
    // step for every copy that takes this lock.
    const SaveLock lock(KeptResultsLockPath(keptPath), wait);
    if (!lock.Held()) {
        throw IniWriteError(keptPath, lock.Busy()
                                          ? "Another copy of the game held it all the while."
                                          : lock.Failure());
    }
    KeptResults all = ReadAll(keptPath);
    // New results go at the end, so the results already in the file keep their places at the
    // front, which is where a claim's count is measured from.
    all.results.insert(all.results.end(), kept.results.begin(), kept.results.end());
    all.playerName = kept.playerName;
    KeepResults(keptPath, all);
}

std::vector<GameResult> ClaimKeptResults(const std::string& keptPath,
                                         std::chrono::milliseconds wait) {
    // Most saves find nothing kept: they take no lock, and make no folder for one.
    if (!ReadKeptResults(keptPath)) {
        return {};
    }
    // The file is read again under the lock: the unlocked check above only decides whether locking
    // is worth it, and the file may have changed since.
    const SaveLock lock(KeptResultsLockPath(keptPath), wait);
    if (!lock.Held()) {
        return {};
    }
    return ReadAll(keptPath).results;
}

bool DropClaimedResults(const std::string& keptPath, std::size_t count,
                        std::chrono::milliseconds wait) {
    const SaveLock lock(KeptResultsLockPath(keptPath), wait);
    if (!lock.Held()) {
        return false;
    }
    KeptResults all = ReadAll(keptPath);
    // With 3 results in the file, a count of 5 takes all of them and the file is removed; a count
    // of 2 erases only the first two.
    if (count >= all.results.size()) {
        if (RemoveFile(keptPath)) {
            return true;
        }
        // A file that keeps nothing is as good as none.
        all.results.clear();
    } else {
        all.results.erase(all.results.begin(),
                          all.results.begin() + static_cast<std::ptrdiff_t>(count));
    }
    try {
        KeepResults(keptPath, all);
    } catch (const IniWriteError&) {
        return false;
    }
    return true;
}

}  // namespace glimmertail
