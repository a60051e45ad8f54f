#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "session/Command.h"
#include "session/PlayRecording.h"

namespace glimmertail {

// Keeps the run being played in a recording file. The file is written whole at the start and at
// each game over, so that it always reads as a recording: every finished game, ending at the last
// game over. Commands of a game still going are held back until it ends.
class PlayRecorder {
  public:
    PlayRecorder(std::string path, std::uint32_t seed, std::string name);

    const std::string& Path() const { return path_; }
    // The player's command, after `tick` steps of play.
    void CommandGiven(std::uint32_t tick, Command command);
    // The game ended on step `tick`; the file is written again. Throws as Save does.
    void GameEnded(std::uint32_t tick, std::int32_t length);
    // Writes the file as it stands. Throws IniWriteError naming the file when it cannot.
    void Save() const;

  private:
    std::string path_;
    PlayRecording kept_;
    std::vector<RecordedEvent> pending_;
};

}  // namespace glimmertail
