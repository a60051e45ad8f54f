#pragma once

#include <cstdint>
#include <string>

#include "scores/HighScoreTable.h"
#include "scores/ScoreFilePlace.h"

namespace glimmertail {

// The Top 10 of one run of the game and the score file it is kept in: read when the run starts,
// added to at each game over, and saved when the play session asks.
class ScoreKeeper {
  public:
    // Reads the table from the score file at path; a missing or unreadable file gives "-" and 0.
    explicit ScoreKeeper(std::string path);
    // The same for a file whose table may still be in a former place (see ScoreFilePlace): it is
    // read from there, and saved to place.path.
    explicit ScoreKeeper(ScoreFilePlace place);

    // The file the table is saved to.
    const std::string& Path() const { return place_.path; }
    // The table as the Top 10 shows it.
    const HighScoreTable& Table() const { return table_; }
    // The name to offer at the start: the last player's, from the working slot.
    const std::string& OfferedName() const { return table_.topNames[WorkingSlot]; }

    void SetPlayerName(std::string name);
    // A finished game of this run: ranked into the table at once.
    void EnterResult(std::int32_t snakeLength);
    // Writes the table to the score file (see WriteScoreFile). Throws IniWriteError when the file
    // cannot be written.
    void Save();

  private:
    ScoreFilePlace place_;
    HighScoreTable table_;
};

}  // namespace glimmertail
