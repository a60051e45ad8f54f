#pragma once

#include "scores/ScoreKeeper.h"

class QWidget;

namespace glimmertail {

// Where a failed save is told: in an error box, for the player at the window; or on standard
// error, when the program was told to end from outside and nobody is left to answer a box.
enum class SaveFailures { ShowErrorBox, ToStandardError };

// Saves the keeper's table to the score file (see ScoreKeeper::Save). A failure is told as asked,
// and the program goes on.
void SaveTable(ScoreKeeper& scores, QWidget* parent, SaveFailures report);

}  // namespace glimmertail
