#pragma once

#include <string>
#include <vector>

#include "storage/IniDocument.h"
#include "storage/IniEncoding.h"

namespace glimmertail {

// An INI file on disk: read once when made, changed in memory, and saved all at once.
class IniFile : public IniDocument {
  public:
    // Reads the file now, as the profile-file service reads it: 8-bit text, or UTF-16 behind its
    // byte order mark (see IniEncoding). A missing file, or one that cannot be read, reads as
    // empty.
    explicit IniFile(std::string path);
    // Reads the file at path now or, while there is none, the first of formerPaths that can be
    // read, and whose text could be saved: the place the file used to live. Saves go to path
    // alone; former files are never written or removed.
    IniFile(std::string path, const std::vector<std::string>& formerPaths);

    // Saves every change since the last save, as SaveFile does: in one atomic replacement of the
    // file, through any symbolic link, never over a read-only file or anything but a regular
    // file, and in place only when its folder refuses a temporary file. A UTF-16 file stays
    // UTF-16, behind its mark, with its own line ends. Throws IniWriteError when that fails, when
    // the file is there but could not be read, or when its encoding is one the game cannot write.
    void UpdateFile();

  private:
    std::string path_;
    bool unreadable_ = false;
    IniEncoding encoding_ = IniEncoding::EightBit;
};

}  // namespace glimmertail
