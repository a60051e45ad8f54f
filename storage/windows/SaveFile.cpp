#include "storage/SaveFile.h"

#include <windows.h>

#include <optional>
#include <string>

#include "storage/IniWriteError.h"
#include "storage/SystemErrorText.h"
#include "storage/windows/Folders.h"
#include "storage/windows/LinkTarget.h"
#include "storage/windows/SharingRetry.h"
#include "storage/windows/TemporaryFile.h"
#include "storage/windows/WideText.h"

namespace glimmertail {
namespace {

enum class Existing { None, File };

// Whether a file is at target. Throws when something is there that must not be replaced: a
// folder, or a file the player made read-only.
Existing WhatIsThere(const std::wstring& target, const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (::GetFileAttributesExW(target.c_str(), GetFileExInfoStandard, &data) == 0) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            return Existing::None;
        }
        throw IniWriteError(path, SystemErrorText(error));
    }
    // What opening it for writing would say.
    if ((data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
        throw IniWriteError(path, SystemErrorText(ERROR_ACCESS_DENIED));
    }
    return Existing::File;
}

// The fallback for a file whose folder refuses a temporary file: written over where it is, every
// step checked. What is opened is checked again, since something else may have taken the file's
// place in the meantime.
bool WriteInPlace(const std::wstring& target, std::string_view bytes) {
    HANDLE file = INVALID_HANDLE_VALUE;
    const bool opened = RetriedWhileShared([&] {
        file = ::CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                             FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        return file != INVALID_HANDLE_VALUE;
    });
    if (!opened) {
        return false;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    bool good =
        ::GetFileType(file) == FILE_TYPE_DISK &&
        ::GetFileInformationByHandle(file, &information) != 0 &&
        (information.dwFileAttributes &
         (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
    while (good && !bytes.empty()) {
        const DWORD chunk = bytes.size() > 1u << 30 ? 1u << 30 : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        good = ::WriteFile(file, bytes.data(), chunk, &written, nullptr) != 0 && written > 0;
        bytes.remove_prefix(good ? written : bytes.size());
    }
    good = good && ::SetEndOfFile(file) != 0 && ::FlushFileBuffers(file) != 0;
    const bool closed = ::CloseHandle(file) != 0;
    return good && closed;
}

}  // namespace

std::optional<std::string> SaveFile(const std::string& path, std::string_view bytes) {
    const std::optional<std::wstring> widePath = WideFromUtf8(path);
    if (!widePath || widePath->empty()) {
        throw IniWriteError(path, SystemErrorText(ERROR_INVALID_NAME));
    }
    const std::optional<std::wstring> target = FinalLinkTarget(*widePath);
    if (!target) {
        throw IniWriteError(path, SystemErrorText(ERROR_CANT_RESOLVE_FILENAME));
    }
    const Existing existing = WhatIsThere(*target, path);
    if (!MakeFolders(FolderOf(*target))) {
        throw IniWriteError(path, LastSystemErrorText());
    }
    // A save killed part way leaves its temporary file behind; a later save clears it away.
    RemoveAbandonedTemporaryFiles(*target);
    std::optional<TemporaryFile> file = TemporaryFile::CreateBeside(*target);
    if (!file) {
        // A folder that refuses this user new files while the file itself may be written (a
        // folder someone else manages) still lets the file be saved, in place.
        const DWORD error = ::GetLastError();
        if (existing == Existing::File && error == ERROR_ACCESS_DENIED) {
            if (WriteInPlace(*target, bytes)) {
                return std::nullopt;
            }
            throw IniWriteError(path, LastSystemErrorText());
        }
        throw IniWriteError(path, SystemErrorText(error));
    }
    // The temporary file is removed on the way out unless it has taken the target's place.
    if (!file->FillAndClose(bytes) || !file->Replace(*target)) {
        throw IniWriteError(path, LastSystemErrorText());
    }
    return std::nullopt;
}

bool FinishInterruptedSave(const std::string& /*path*/) {
    // The in-place write here keeps no copy of the old contents yet, so no save ever leaves one
    // to put back.
    return true;
}

}  // namespace glimmertail
