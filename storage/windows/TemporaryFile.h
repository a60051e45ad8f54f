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
    // Makes one under a name no one else is using; nothing when that fails, with GetLastError
    // saying why (ERROR_ACCESS_DENIED when the folder refuses this user new files).
    static std::optional<TemporaryFile> CreateBeside(const std::wstring& target);

    TemporaryFile(TemporaryFile&& other) noexcept;
    TemporaryFile& operator=(TemporaryFile&&) = delete;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    // Removes the file unless it has taken the target's place.
    ~TemporaryFile();

    // Writes bytes, flushes them to the disk and closes the file, every step checked: a full
    // disk may show only at the flush or the close, after every write seemed to succeed.
    bool FillAndClose(std::string_view bytes);
    // Puts the file in the target's place in one step: over the file there, keeping its security
    // and attributes, or as a new file when there is none. A target held open by another
    // program is waited for a moment. False when that fails, with the target as it was.
    bool Replace(const std::wstring& target, const FileMoves& moves);

  private:
    TemporaryFile(std::wstring path, HANDLE file) : path_(std::move(path)), file_(file) {}

    std::wstring path_;
    HANDLE file_ = INVALID_HANDLE_VALUE;
    bool replaced_ = false;
};

// Removes the temporary files beside target that a save killed part way left behind: those no one
// has open and no one has written to for a while. Failures are ignored.
void RemoveAbandonedTemporaryFiles(const std::wstring& target);

}  // namespace glimmertail
