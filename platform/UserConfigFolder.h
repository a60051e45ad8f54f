#pragma once

#include <string>

namespace glimmertail {

// The folder for the player's own settings: $XDG_CONFIG_HOME, or ~/.config when that is unset,
// empty or not an absolute path (the XDG base-directory rules ignore relative ones).
std::string UserConfigFolder();

}  // namespace glimmertail
