#include "storage/IniFile.h"

#include <string>
#include <utility>

#include "storage/IniWriteError.h"
#include "storage/SaveFile.h"
#include "storage/SystemErrorText.h"
#include "storage/WholeFile.h"

namespace glimmertail {

IniFile::IniFile(std::string path) : IniFile(std::move(path), {}) {}

IniFile::IniFile(std::string path, const std::vector<std::string>& formerPaths)
    : path_(std::move(path)) {
    std::string bytes;
    const ReadOutcome outcome = ReadWholeFile(path_, bytes);
    if (outcome == ReadOutcome::Unreadable) {
        unreadable_ = LastSystemErrorText();
    }
    if (outcome == ReadOutcome::Read) {
        sizeRead_ = bytes.size();
    }
    if (outcome == ReadOutcome::Missing) {
        // A former file that cannot be read is passed over like a missing one: nothing is ever
        // written over it, so nothing in it can be lost.
        for (const std::string& former : formerPaths) {
            if (ReadWholeFile(former, bytes) == ReadOutcome::Read) {
                break;
            }
        }
    }
    IniDocument::operator=(IniDocument(IniText(std::move(bytes))));
}

bool IniFile::FileHoldsText() const {
    // Only a text as long as the file's can equal it; that much is known without reading it.
    if (!sizeRead_ || *sizeRead_ != Text().Bytes().size()) {
        return false;
    }
    std::string now;
    return ReadWholeFile(path_, now) == ReadOutcome::Read && now == Text().Bytes();
}

std::optional<std::string> IniFile::UpdateFile() {
    if (!Changed()) {
        return std::nullopt;
    }
    // A file that is there but could not be read would be lost by writing ours over it.
    if (unreadable_) {
        throw IniWriteError(path_, *unreadable_);
    }
    // Writing what the file already holds would only cost time, and a huge file much of it.
    if (FileHoldsText()) {
        MarkSaved();
        return std::nullopt;
    }
    std::optional<std::string> notice = SaveFile(path_, Text().Bytes());
    MarkSaved();
    sizeRead_ = Text().Bytes().size();
    return notice;
}

}  // namespace glimmertail
