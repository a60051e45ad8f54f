#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "scores/HighScoreTable.h"
#include "scores/KeptResults.h"
#include "scores/ScoreFilePlace.h"

namespace glimmertail {

// The Top 10 of one run of the game and the score file it is kept in: read when the run starts,
// added to at each game over, and saved when the play session asks.
//
// The file is the truth: other copies of the game, sync tools and the player's own editor may
// change it while this run goes on. So a save never writes this run's table over the file: under
// a lock that keeps copies from saving at once, it reads the table afresh, ranks into it only the
// results of this run not yet saved, names the player in the working slot, and writes that; the
// table here then follows what was written.
class ScoreKeeper {
  public:
    // How long a save waits for another copy's save before it goes on without the lock.
    static constexpr std::chrono::milliseconds LockWait{2000};
    // The same at the end of the desktop's session, which gives a program a few seconds in all
    // to save and go: the rest of them are left for writing the file, or for keeping the results.
    static constexpr std::chrono::milliseconds SessionEndLockWait{500};

    // Reads the table from the score file at path; a missing or unreadable file gives "-" and 0.
    // A save that was rewriting the file in place when it was cut short is undone first. Results
    // that an earlier run kept because it could not save them are ranked in, unsaved, and named
    // by CarriedResults() until a save takes them.
    explicit ScoreKeeper(std::string path);
    // The same for a file whose table may still be in a former place (see ScoreFilePlace): it is
    // read from there, and merged into by the saves to place.path.
    explicit ScoreKeeper(ScoreFilePlace place);

    // The file the table is saved to.
    const std::string& Path() const { return place_.path; }
    // The lock file beside the score file that saves take turns on. It never holds data.
    std::string LockPath() const { return place_.path + ".lock"; }
    // The table as the Top 10 shows it.
    const HighScoreTable& Table() const { return table_; }
    // The name to offer at the start: the last player's, from the working slot.
    const std::string& OfferedName() const { return table_.topNames[WorkingSlot]; }

    void SetPlayerName(std::string name);
    // A finished game of this run: ranked into the table at once, and into the file at the next
    // save.
    void EnterResult(std::int32_t snakeLength);
    // Merges this run's unsaved results into the file as it is now (see above). Throws
    // IniWriteError when the file cannot be written; the results stay unsaved, for the next save
    // to try again, and are never entered twice. Returns what the player should be told of a
    // save that succeeded but could not keep every promise of SaveFile; each such thing once a
    // run.
    std::optional<std::string> Save(std::chrono::milliseconds lockWait = LockWait);
    // For a run that ends after a failed save: its unsaved results and its player's name go to
    // the place's keptResultsPath, for the next start to rank in and save. False when there is
    // no such place or it could not be written either. Nothing to keep is no failure.
    bool KeepUnsaved();
    // Whether any result of this run, or kept by an earlier one, waits for a save.
    bool HasUnsavedResults() const { return !unsaved_.empty(); }
    // The results an earlier run kept that no save of this run has taken yet.
    const std::vector<GameResult>& CarriedResults() const { return carried_; }
    // Whether path names a file this keeper reads and writes (the score file, its lock, the kept
    // results), however it is spelled: nothing else may be written there.
    bool OwnsFile(const std::string& path) const;

  private:
    ScoreFilePlace place_;
    HighScoreTable table_;
    std::vector<GameResult> unsaved_;
    std::vector<GameResult> carried_;
    bool keptFileRead_ = false;   // a kept-results file was read, to be removed by the next save
    std::set<std::string> told_;  // what the player has been told this run
};

}  // namespace glimmertail
