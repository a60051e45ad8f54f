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

void IniFile::UpdateFile() {
    if (!Changed()) {
        return;
    }
    // A file that is there but could not be read would be lost by writing ours over it.
    if (unreadable_) {
        throw IniWriteError(path_);
    }
    SaveFile(path_, Text().Bytes());
    MarkSaved();
}

}  // namespace glimmertail
