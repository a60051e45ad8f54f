#include "storage/IniFile.h"

#include <string>
#include <utility>

#include "storage/IniWriteError.h"
#include "storage/SaveFile.h"
#include "storage/WholeFile.h"

namespace glimmertail {

IniFile::IniFile(std::string path, std::uint64_t largest) : IniFile(std::move(path), {}, largest) {}

IniFile::IniFile(std::string path, const std::vector<std::string>& formerPaths,
                 std::uint64_t largest)
    : path_(std::move(path)), largest_(largest) {
    std::string bytes;
    const ReadOutcome outcome = ReadWholeFile(path_, bytes, largest_);
    if (outcome != ReadOutcome::Read && outcome != ReadOutcome::Missing) {
        unreadable_ = NotReadText(outcome, largest_);
    }
    if (outcome == ReadOutcome::Read) {
        sizeRead_ = bytes.size();
    }
    IniFileText contents = DecodeIniFile(std::move(bytes));
    if (outcome == ReadOutcome::Missing) {
        // A former file that cannot be read is passed over like a missing one: nothing is ever
        // written over it, so nothing in it can be lost. So is one whose text could not be
        // saved here: its own copy stays as it is.
        for (const std::string& former : formerPaths) {
            std::string formerBytes;
            if (ReadWholeFile(former, formerBytes, largest_) == ReadOutcome::Read) {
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

bool IniFile::FileHolds(const std::string& bytes) const {
    // Only bytes as many as the file's can equal them; that much is known without reading it.
    if (!sizeRead_ || *sizeRead_ != bytes.size()) {
        return false;
    }
    std::string now;
    return ReadWholeFile(path_, now, largest_) == ReadOutcome::Read && now == bytes;
}

std::optional<std::string> IniFile::UpdateFile() {
    if (!Changed()) {
        return std::nullopt;
    }
    // A file that is there but could not be read would be lost by writing ours over it, and one
    // in an encoding the game cannot write would be damaged by text in another.
    if (unreadable_) {
        throw IniWriteError(path_, *unreadable_);
    }
    if (encoding_ == IniEncoding::Unwritable) {
        throw IniWriteError(path_, "Its text is in an encoding this game cannot write.");
    }
    const std::string bytes = encoding_ == IniEncoding::EightBit
                                  ? Text().Bytes()
                                  : EncodeIniFile(Text().Bytes(), encoding_);
    // Writing what the file already holds would only cost time, and a huge file much of it.
    if (FileHolds(bytes)) {
        MarkSaved();
        return std::nullopt;
    }
    std::optional<std::string> notice = SaveFile(path_, bytes);
    MarkSaved();
    sizeRead_ = bytes.size();
    return notice;
}

}  // namespace glimmertail
