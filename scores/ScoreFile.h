#pragma once

#include <string>
#include <string_view>

#include "platform/IniDocument.h"
#include "scores/HighScoreTable.h"

namespace glimmertail {

// The file that carries the high-score table from one run to the next.
inline constexpr std::string_view ScoreFileName = "tapervine.ini";

// Fills all eleven slots from a score file's contents; a missing section or key gives "-" and 0,
// and so does a score that is not a whole number.
void ReadScoreTable(const IniDocument& contents, HighScoreTable& table);

// Writes all eleven slots into a score file's contents, leaving everything else in them as it was.
// The working slot is written with the player's name, for the next run's prompt.
void PutScoreTable(const HighScoreTable& table, IniDocument& contents);

// Fills all eleven slots from the file; a missing file, section or key gives "-" and 0, and so
// does a score that is not a whole number.
void ReadScoreFile(const std::string& path, HighScoreTable& table);

// Saves all eleven slots in one go, the working slot with the player's name, into the
// file as it is now (read afresh, so lines added since the start are kept). Throws IniWriteError,
// leaving the old file whole, when the file cannot be written.
void WriteScoreFile(const std::string& path, const HighScoreTable& table);

}  // namespace glimmertail
