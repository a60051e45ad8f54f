#pragma once

#include <string>

#include "scores/ScoreFilePlace.h"

namespace glimmertail {

// The score file on Linux and other XDG desktops: $XDG_CONFIG_HOME/glimmertail/tapervine.ini, by
// default ~/.config/glimmertail/tapervine.ini.
std::string XdgScoreFilePath();

// That file, with the results a run could not save as it ended waiting in this machine's state
// folder ($XDG_STATE_HOME/glimmertail/unsaved-results.ini), beside the saves' recovery copies.
ScoreFilePlace XdgScoreFilePlace(std::string scoreFilePath);

}  // namespace glimmertail
