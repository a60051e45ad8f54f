#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/IniText.h"

namespace glimmertail {

// An INI file on disk: read once when made, changed in memory, and saved all at once.
class IniFile {
  public:
    // Reads the file now. A missing file, or one that cannot be read, reads as empty.
    explicit IniFile(std::string path);

    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view fallback) const;
    // The fallback also stands in for a value that is not a whole 32-bit number.
    std::int32_t ReadInteger(std::string_view section, std::string_view key,
                             std::int32_t fallback) const;

    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);

    // Saves every change since the last save in one atomic replacement of the file. Throws
    // IniWriteError, leaving the file as it was, when that fails.
    void UpdateFile();

  private:
    std::string path_;
    IniText text_;
    bool unreadable_ = false;
    bool changed_ = false;
};

}  // namespace glimmertail
