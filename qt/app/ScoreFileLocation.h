#pragma once

#include <string>

namespace glimmertail {

// Where the score file lives: the per-user configuration folder's glimmertail/tapervine.ini
// ($XDG_CONFIG_HOME, or ~/.config, on Linux).
std::string ScoreFileLocation();

}  // namespace glimmertail
