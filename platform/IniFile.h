#pragma once

#include <string>

#include "platform/IniDocument.h"

namespace glimmertail {

// An INI file on disk: read once when made, changed in memory, and saved all at once.
class IniFile : public IniDocument {
  public:
    // Reads the file now. A missing file, or one that cannot be read, reads as empty.
    explicit IniFile(std::string path);

    // Saves every change since the last save in one atomic replacement of the file. Throws
    // IniWriteError, leaving the file as it was, when that fails.
    void UpdateFile();

  private:
    std::string path_;
    bool unreadable_ = false;
};

}  // namespace glimmertail
