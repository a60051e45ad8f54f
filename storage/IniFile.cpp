#include "storage/IniFile.h"

#include <string>
#include <utility>

#include "storage/IniWriteError.h"
#include "storage/SaveFile.h"
#include "storage/WholeFile.h"

namespace glimmertail {

IniFile::IniFile(std::string path) : IniFile(std::move(path), {}) {}

IniFile::IniFile(std::string path, const std::vector<std::string>& formerPaths)
    : path_(std::move(path)) {
    std::string bytes;
    const ReadOutcome outcome = ReadWholeFile(path_, bytes);
    unreadable_ = outcome == ReadOutcome::Unreadable;
    IniFileText contents = DecodeIniFile(std::move(bytes));
    if (outcome == ReadOutcome::Missing) {
        // A former file that cannot be read is passed over like a missing one: nothing is ever
        // written over it, so nothing in it can be lost. So is one whose text could not be
        // saved here: its own copy stays as it is.
        for (const std::string& former : formerPaths) {
            std::string formerBytes;
            if (ReadWholeFile(former, formerBytes) == ReadOutcome::Read) {
                IniFileText formerContents = DecodeIniFile(std::move(formerBytes));
                if (formerContents.encoding != IniEncoding::Unwritable) {
                    contents = std::move(formerContents);
                    break;
                }
            }
        }
    }
    encoding_ = contents.encoding;
    IniDocument::operator=(IniDocument(IniText(std::move(contents.text))));
}

void IniFile::UpdateFile() {
    if (!Changed()) {
        return;
    }
    // A file that is there but could not be read would be lost by writing ours over it, and one
    // in an encoding the game cannot write would be damaged by text in another.
    if (unreadable_ || encoding_ == IniEncoding::Unwritable) {
        throw IniWriteError(path_);
    }
    if (encoding_ == IniEncoding::EightBit) {
        SaveFile(path_, Text().Bytes());
    } else {
        SaveFile(path_, EncodeIniFile(Text().Bytes(), encoding_));
    }
    MarkSaved();
}

}  // namespace glimmertail
