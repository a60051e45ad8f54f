#pragma once

#include <string>
#include <vector>

#include "storage/IniDocument.h"

namespace glimmertail {

// An INI file on disk: read once when made, changed in memory, and saved all at once.
class IniFile : public IniDocument {
  public:
    // Reads the file now. A missing file, or one that cannot be read, reads as empty.
    explicit IniFile(std::string path);
    // Reads the file at path now or, while there is none, the first of formerPaths that can be
    // read: the place the file used to live. Saves go to path alone; former files are never
    // written or removed.
    IniFile(std::string path, const std::vector<std::string>& formerPaths);

    // Saves every change since the last save, as SaveFile does: in one atomic replacement of the
    // file, through any symbolic link, never over a read-only file or anything but a regular
    // file, and in place only when its folder refuses a temporary file. Throws IniWriteError when
    // that fails, or when the file is there but could not be read.
    void UpdateFile();

  private:
    std::string path_;
    bool unreadable_ = false;
};

}  // namespace glimmertail
