#include "storage/SameFile.h"

#include <windows.h>

#include <cstring>
#include <filesystem>
#include <optional>

#include "storage/windows/WideText.h"

namespace glimmertail {
namespace {

struct Identity {
    FILE_ID_INFO id{};
    std::wstring name;  // for a file still to be made: its name in that folder
};

// The volume and the file's own number: ReFS numbers its files in 128 bits, which
// FileIdInfo gives (Windows 8 and later); elsewhere the older 64-bit number is the same.
std::optional<FILE_ID_INFO> IdOf(const std::wstring& path) {
    // No access asked beyond the attributes, and a folder opens as well as a file.
    HANDLE handle = ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    FILE_ID_INFO id{};
    bool known = ::GetFileInformationByHandleEx(handle, FileIdInfo, &id, sizeof id) != 0;
    if (!known) {
        BY_HANDLE_FILE_INFORMATION information{};
        known = ::GetFileInformationByHandle(handle, &information) != 0;
        id = {};
        id.VolumeSerialNumber = information.dwVolumeSerialNumber;
        const ULONGLONG index =
            static_cast<ULONGLONG>(information.nFileIndexHigh) << 32 | information.nFileIndexLow;
        std::memcpy(id.FileId.Identifier, &index, sizeof index);
    }
    ::CloseHandle(handle);
    return known ? std::optional(id) : std::nullopt;
}

std::optional<Identity> IdentityOf(const std::string& path) {
    const std::optional<std::wstring> wide = WideFromUtf8(path);
    if (!wide) {
        return std::nullopt;
    }
    if (const std::optional<FILE_ID_INFO> id = IdOf(*wide)) {
        return Identity{*id, {}};
    }
    const DWORD error = ::GetLastError();
    if (error != ERROR_FILE_NOT_FOUND) {
        return std::nullopt;
    }
    const std::filesystem::path place(*wide);
    const std::wstring folder = place.has_parent_path() ? place.parent_path().wstring() : L".";
    const std::optional<FILE_ID_INFO> folderId = IdOf(folder);
    if (!place.has_filename() || !folderId) {
        return std::nullopt;
    }
    return Identity{*folderId, place.filename().wstring()};
}

bool SameNames(const std::wstring& first, const std::wstring& second) {
    // Names in a Windows folder differ in more than case, as the file system compares them.
    return ::CompareStringOrdinal(first.c_str(), static_cast<int>(first.size()), second.c_str(),
                                  static_cast<int>(second.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace

bool SameFile(const std::string& first, const std::string& second) {
    const std::optional<Identity> one = IdentityOf(first);
    const std::optional<Identity> other = IdentityOf(second);
    return one && other && one->id.VolumeSerialNumber == other->id.VolumeSerialNumber &&
           std::memcmp(&one->id.FileId, &other->id.FileId, sizeof one->id.FileId) == 0 &&
           SameNames(one->name, other->name);
}

}  // namespace glimmertail
