#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "storage/IniDocument.h"
#include "storage/IniEncoding.h"
#include "storage/WholeFile.h"

namespace glimmertail {

// An INI file on disk: read once when made, changed in memory, and saved all at once.
class IniFile : public IniDocument {
  public:
    // Reads the file now, as the profile-file service reads it: 8-bit text, or UTF-16 behind its
    // byte order mark (see IniEncoding). A missing file, or one that cannot be read, reads as
    // empty; so does one larger than `largest`, which is never read whole, nor ever written.
    explicit IniFile(std::string path, std::uint64_t largest = LargestWholeFile);
    // Reads the file at path now or, while there is none, the first of formerPaths that can be
    // read, and whose text could be saved: the place the file used to live. Saves go to path
    // alone; former files are never written or removed.
    IniFile(std::string path, const std::vector<std::string>& formerPaths,
            std::uint64_t largest = LargestWholeFile);

    // Saves every change since the last save, as SaveFile does: in one atomic replacement of the
    // file, through any symbolic link, never over a read-only file or anything but a regular
    // file, and in place only when its folder refuses a temporary file. A UTF-16 file stays
    // UTF-16, behind its mark, with its own line ends. Bytes the file holds already are not
    // written again. Throws IniWriteError when that fails, when the file is there but could not
    // be read, or when its encoding is one the game cannot write. Returns what SaveFile gives the
    // player to know.
    std::optional<std::string> UpdateFile();

  private:
    // Whether the file at path holds exactly these bytes now.
    bool FileHolds(const std::string& bytes) const;

    std::string path_;
    std::uint64_t largest_ = LargestWholeFile;
    // Why the file that is there could not be read; nothing when it was read, or is missing.
    std::optional<std::string> unreadable_;
    // The length of the file at path as last read or written; nothing while it is not known.
    std::optional<std::size_t> sizeRead_;
    IniEncoding encoding_ = IniEncoding::EightBit;
};

}  // namespace glimmertail
