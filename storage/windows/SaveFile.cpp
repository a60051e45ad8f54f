#include "storage/SaveFile.h"

#include <windows.h>

#include <optional>
#include <string>

#include "storage/IniWriteError.h"
#include "storage/SystemErrorText.h"
#include "storage/windows/FileMoves.h"
#include "storage/windows/Folders.h"
#include "storage/windows/InPlaceSave.h"
#include "storage/windows/LinkTarget.h"
#include "storage/windows/SharingRetry.h"
#include "storage/windows/TemporaryFile.h"
#include "storage/windows/WideText.h"

namespace glimmertail {
namespace {

enum class Existing { None, File, SharedByLinks };

// How many names the file has: more than one when it is hard-linked.
DWORD LinksTo(const std::wstring& target) {
    HANDLE file =
        ::CreateFileW(target.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return 1;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    const BOOL known = ::GetFileInformationByHandle(file, &information);
    ::CloseHandle(file);
    return known != 0 ? information.nNumberOfLinks : 1;
}

// Whether a file is at target, and whether other names share it. Throws when something is there
// that must not be replaced: a folder, or a file the player made read-only.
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
    return LinksTo(target) > 1 ? Existing::SharedByLinks : Existing::File;
}

// Rewrites the file where it is, after anything an earlier such save left unfinished is put
// right: its record holds the only whole table.
void SaveInPlace(const std::wstring& target, std::string_view bytes, const std::string& path) {
    if (!FinishInPlaceSave(target) || !WriteInPlaceKeepingOld(target, bytes)) {
        throw IniWriteError(path, LastSystemErrorText());
    }
}

}  // namespace

std::optional<std::string> SaveFile(const std::string& path, std::string_view bytes) {
    return SaveFileWith(path, bytes, SystemFileMoves());
}

std::optional<std::string> SaveFileWith(const std::string& path, std::string_view bytes,
                                        const FileMoves& moves) {
    const std::optional<std::wstring> widePath = WideFromUtf8(path);
    if (!widePath || widePath->empty()) {
        throw IniWriteError(path, SystemErrorText(ERROR_INVALID_NAME));
    }
    const std::optional<std::wstring> target = FinalLinkTarget(*widePath);
    if (!target) {
        throw IniWriteError(path, SystemErrorText(ERROR_CANT_RESOLVE_FILENAME));
    }
    const Existing existing = WhatIsThere(*target, path);
    // A replacement would split the names: each must see the new contents.
    if (existing == Existing::SharedByLinks) {
        SaveInPlace(*target, bytes, path);
        return std::nullopt;
    }
    if (!MakeFolders(FolderOf(*target))) {
        throw IniWriteError(path, LastSystemErrorText());
    }
    // A save killed part way leaves its temporary file behind; a later save clears it away.
    RemoveAbandonedTemporaryFiles(*target);
    std::optional<TemporaryFile> file = TemporaryFile::CreateBeside(*target, bytes);
    if (!file) {
        // A folder that refuses this user new files while the file itself may be written (a
        // folder someone else manages) still lets the file be saved, in place.
        const DWORD error = ::GetLastError();
        if (existing == Existing::File && error == ERROR_ACCESS_DENIED) {
            SaveInPlace(*target, bytes, path);
            return std::nullopt;
        }
        throw IniWriteError(path, SystemErrorText(error));
    }
    // The temporary file is removed on the way out unless it has taken the target's place.
    if (!file->FillAndClose(bytes) || !file->Replace(*target, moves)) {
        throw IniWriteError(path, LastSystemErrorText());
    }
    return std::nullopt;
}

bool FinishInterruptedSave(const std::string& path) {
    const std::optional<std::wstring> widePath = WideFromUtf8(path);
    const std::optional<std::wstring> target =
        widePath && !widePath->empty() ? FinalLinkTarget(*widePath) : std::nullopt;
    if (!target) {
        return true;  // names no file any save could have written
    }
    // A replace that could not finish may have left the file missing; once it is back, a write
    // in place that was cut short is undone.
    return FinishFailedReplace(*target) && FinishInPlaceSave(*target);
}

}  // namespace glimmertail
