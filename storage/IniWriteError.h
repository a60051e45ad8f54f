#pragma once

#include <stdexcept>
#include <string>

namespace glimmertail {

// Raised when a file cannot be saved; the message names the file the way the player sees it.
class IniWriteError : public std::runtime_error {
  public:
    explicit IniWriteError(const std::string& path)
        : std::runtime_error("Unable to write to " + path) {}
};

}  // namespace glimmertail
