#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "storage/windows/FileMoves.h"

namespace glimmertail {

// A new file beside a target, for a save in progress. Its writer holds it open unshared while
// writing, so no other save takes it for a leftover.
class TemporaryFile {
  public:
    // Makes one under a name no one else is using, for the contents it is to hold: the name ends
    // in their size and fingerprint, by which a later start tells whether it is whole. Nothing
    // when that fails, with GetLastError saying why (ERROR_ACCESS_DENIED when the folder refuses
    // this user new files).
    static std::optional<TemporaryFile> CreateBeside(const std::wstring& target,
                                                     std::string_view contents);

    TemporaryFile(TemporaryFile&& other) noexcept;
    TemporaryFile& operator=(TemporaryFile&&) = delete;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    // Removes the file unless it has taken the target's place.
    ~TemporaryFile();

    // Writes bytes, flushes them to the disk and closes the file, every step checked: a full
    // disk may show only at the flush or the close, after every write seemed to succeed. Once
    // whole, the file is never removed while the target is missing: it may be the only copy.
    bool FillAndClose(std::string_view bytes);
    // Puts the file in the target's place in one step: over the file there, keeping its security
    // and attributes, or as a new file when there is none. A target held open by another
    // program is waited for a moment. False when that fails, with the target as it was; where
    // the system would not even let the old file back from BackupBeside(target), it and this
    // file both stay there for FinishFailedReplace.
    bool Replace(const std::wstring& target, const FileMoves& moves);

  private:
    TemporaryFile(std::wstring path, std::wstring target, HANDLE file)
        : path_(std::move(path)), target_(std::move(target)), file_(file) {}

    std::wstring path_;
    std::wstring target_;
    HANDLE file_ = INVALID_HANDLE_VALUE;
    bool filled_ = false;
    bool replaced_ = false;
};

// Where a replace puts the old file while the new one takes its place: beside it, since the
// system wants both on one volume, and under a name the next start looks for when the replace
// could not finish.
std::wstring BackupBeside(const std::wstring& target);

// Puts a table back at target when a replace could not finish and left it missing: the old file
// from BackupBeside(target) or, with none there, the newest temporary file that a save of an
// earlier run left whole, as its name tells (one of this run's holds results the run still has
// to save, which would be entered twice). One cut short stays where it is. Clears a backup that
// a finished replace could not remove. True when the target is there afterwards or there is
// nothing to put back; false while the system refuses.
bool FinishFailedReplace(const std::wstring& target);

// Removes the temporary files beside target that a save killed part way left behind: those no one
// has open and no one has written to for a while. Failures are ignored. Nothing is removed while
// the target is missing: one of them may be the only copy of it.
void RemoveAbandonedTemporaryFiles(const std::wstring& target);

}  // namespace glimmertail
