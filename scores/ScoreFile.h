#pragma once

#include <string>
#include <string_view>

#include "scores/HighScoreTable.h"

namespace glimmertail {

// The file that carries the high-score table from one run to the next.
inline constexpr std::string_view ScoreFileName = "tapervine.ini";

// Where the score file lives: tapervine.ini in the game's folder under the user's config folder.
std::string DefaultScoreFilePath();

// Fills all eleven slots from the file; a missing file, section or key gives "-" and 0, and so
// does a score that is not a whole number.
void ReadScoreFile(const std::string& path, HighScoreTable& table);

// Puts the player's name into the working slot and saves all eleven slots in one go. Throws
// IniWriteError, leaving the old file whole, when the file cannot be written.
void WriteScoreFile(const std::string& path, HighScoreTable& table);

}  // namespace glimmertail
