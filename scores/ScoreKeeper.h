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

// What a save did, beyond writing the file.
struct SaveReport {
    // Set when nothing was written because another copy held the score file's lock all the wait
    // long: what the player is told should this run's results still wait at its end.
    std::optional<std::string> waiting;
    // What a save that succeeded could not keep of SaveFile's promises; each such thing once a
    // run.
    std::optional<std::string> notice;
    // The results earlier runs kept that this save claimed and entered into the file.
    std::vector<GameResult> claimed;
};

// The Top 10 of one run of the game and the score file it is kept in: read when the run starts,
// added to at each game over, and saved when the play session asks.
//
// The file is the truth: other copies of the game, sync tools and the player's own editor may
// change it while this run goes on. So a save never writes this run's table over the file: under
// a lock that keeps copies from saving at once, it reads the table afresh, ranks into it only the
// results of this run not yet saved (and those earlier runs kept, which it claims), names the
// player in the working slot, and writes that; the table here then follows what was written. A
// save never writes without the lock: another copy that saves at the same moment would land its
// own table over this one's.
class ScoreKeeper {
  public:
    // How long a save waits for another copy's save before it leaves its results for later.
    static constexpr std::chrono::milliseconds LockWait{2000};
    // The same at the end of the desktop's session, which gives a program a few seconds in all
    // to save and go: the rest of them are left for writing the file, or for keeping the results.
    static constexpr std::chrono::milliseconds SessionEndLockWait{500};

    // Reads the table from the score file at path; a missing or unreadable file gives "-" and 0.
    // A save that was rewriting the file in place when it was cut short is undone first. Results
    // that earlier runs kept because they could not save them are ranked in, to be shown, and
    // named by CarriedResults() until a save of this run; whichever copy's save claims them first
    // enters them into the file.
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
    // Merges this run's unsaved results, and whatever earlier runs kept, into the file as it is
    // now (see above). Throws IniWriteError when the file cannot be written or its lock cannot be
    // had at all; the results stay unsaved, for the next save to try again, and are never entered
    // twice. When another copy holds the lock all the wait long, nothing is written and the
    // results wait the same way (see SaveReport::waiting).
    SaveReport Save(std::chrono::milliseconds lockWait = LockWait);
    // For a run that ends with results no save could write: they and the player's name are added
    // to the place's keptResultsPath, for a later save, at the latest the next start's, to claim.
    // Gives what went wrong when they could not be kept: the failed write, or an empty text where
    // there is no such place. Nothing when they are kept, or there was nothing to keep.
    std::optional<std::string> KeepUnsaved(std::chrono::milliseconds lockWait = LockWait);
    // Whether any result of this run waits for a save.
    bool HasUnsavedResults() const { return !unsaved_.empty(); }
    // The results earlier runs kept, as this run found them at its start, until a save of this
    // run goes through.
    const std::vector<GameResult>& CarriedResults() const { return carried_; }
    // Whether path names a file this keeper reads and writes (the score file, its lock, the kept
    // results), however it is spelled: nothing else may be written there.
    bool OwnsFile(const std::string& path) const;

  private:
    ScoreFilePlace place_;
    HighScoreTable table_;
    std::vector<GameResult> unsaved_;
    std::vector<GameResult> carried_;
    std::set<std::string> told_;  // what the player has been told this run
};

}  // namespace glimmertail
