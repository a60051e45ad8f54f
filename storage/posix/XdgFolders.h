#pragma once

#include <string>
#include <string_view>

namespace glimmertail {

// An XDG base folder: the value of the environment variable when it is an absolute path (a
// relative one is ignored, as the XDG rules say, so nothing depends on the folder the game starts
// in), else the given folder under the home folder. The home folder is $HOME, or the one the user
// database gives when it is unset or empty, or "/" when there is none either. No trailing slash.
// Usage: XdgBaseFolder("XDG_CONFIG_HOME", ".config")
std::string XdgBaseFolder(const char* variable, std::string_view underHome);

}  // namespace glimmertail
