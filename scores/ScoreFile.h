#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "scores/HighScoreTable.h"
#include "scores/ScoreFilePlace.h"
#include "storage/IniDocument.h"

namespace glimmertail {

// The file that carries the high-score table from one run to the next.
inline constexpr std::string_view ScoreFileName = "tapervine.ini";

// Fills all eleven slots from a score file's contents; a missing section or key gives "-" and 0,
// and so does a score that is not a whole number.
void ReadScoreTable(const IniDocument& contents, HighScoreTable& table);

// Writes all eleven slots into a score file's contents, leaving everything else in them as it was;
// a value that already reads as the table's keeps its spelling. The working slot is written with
// the player's name, for the next run's prompt.
void PutScoreTable(const HighScoreTable& table, IniDocument& contents);

// Fills all eleven slots from the file; a missing file, section or key gives "-" and 0, and so
// does a score that is not a whole number.
void ReadScoreFile(const std::string& path, HighScoreTable& table);

// Saves all eleven slots in one go, the working slot with the player's name, into the file as it
// is now (read afresh, so lines added since the start are kept), as SaveFile saves: a symbolic
// link is written through and stays a link, a file with no write permission bit is left as it is,
// and a file written in place keeps its old contents elsewhere until the new are whole. Throws
// IniWriteError ("Unable to write to <path>" and the reason) when the file cannot be written,
// leaving the old file whole. The table goes over the file's: ScoreKeeper merges into it instead.
// Returns what SaveFile gives the player to know.
std::optional<std::string> WriteScoreFile(const std::string& path, const HighScoreTable& table);

// The same for a file whose table may still be in a former place: while there is no file at
// place.path, the table, and everything else the file holds, are read from the first former file
// that can be read, and a save writes them all, with the table, to place.path. Former files are
// never written.
void ReadScoreFile(const ScoreFilePlace& place, HighScoreTable& table);
std::optional<std::string> WriteScoreFile(const ScoreFilePlace& place, const HighScoreTable& table);

}  // namespace glimmertail
