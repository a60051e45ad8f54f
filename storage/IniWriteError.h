#pragma once

#include <stdexcept>
#include <string>

namespace glimmertail {

// Raised when a file cannot be saved. The first line names the file the way the player sees it;
// the system's reason, when there is one, follows on a line of its own.
class IniWriteError : public std::runtime_error {
  public:
    explicit IniWriteError(const std::string& path, const std::string& reason = {})
        : std::runtime_error("Unable to write to " + path + (reason.empty() ? "" : "\n" + reason)) {
    }
};

}  // namespace glimmertail
