#pragma once

#include <string>

#include "scores/HighScoreTable.h"

class QWidget;

namespace glimmertail {

// Where a failed save is told: in an error box, for the player at the window; or on standard
// error, when the program was told to end from outside and nobody is left to answer a box.
enum class SaveFailures { ShowErrorBox, ToStandardError };

// Writes the table to the score file as the exit does (see WriteScoreFile). A failure is told as
// asked, and the program goes on.
void SaveTable(const std::string& scoreFilePath, const HighScoreTable& table, QWidget* parent,
               SaveFailures report);

}  // namespace glimmertail
