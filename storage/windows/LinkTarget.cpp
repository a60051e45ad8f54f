/*
 * Follows Windows symbolic links and junctions to the path they finally name. FinalLinkTarget
 * reads each path's reparse data through ReadReparsePoint. LinkTextOf picks the substitute name
 * out of those bytes, and LinkDestination turns that name into a full path to look at next. A path
 * that is no reparse point, or a reparse point of another kind, ends the walk.
 */
#include "storage/windows/LinkTarget.h"

#include <windows.h>
#include <winioctl.h>

#include <cstring>
#include <string_view>
#include <vector>

namespace glimmertail {
namespace {

// As many links as Windows itself follows in one path before it gives up.
constexpr int MaxLinksFollowed = 63;

// The fixed part of a symbolic link's or a junction's reparse data: the tag, the data's length,
// then byte counts that place the target's names in the text after them.
constexpr std::size_t TagOffset = 0;
// These are byte offsets from the start of the reparse data. The name's own offset is counted from
// where the names begin: byte 20 for a symbolic link, which has flags before them, and byte 16 for
// a junction.
constexpr std::size_t SubstituteNameOffset = 8;
constexpr std::size_t SubstituteNameLength = 10;
constexpr std::size_t LinkFlagsOffset = 16;
constexpr std::size_t LinkNamesOffset = 20;
constexpr std::size_t JunctionNamesOffset = 16;
constexpr ULONG RelativeLinkFlag = 1;  // SYMLINK_FLAG_RELATIVE

template <typename Value>
std::optional<Value> ReadAt(std::span<const char> data, std::size_t offset) {
    Value value{};
    // Data too short for the value gives nothing instead of being read past its end.
    if (offset + sizeof value > data.size()) {
        return std::nullopt;
    }
    std::memcpy(&value, data.data() + offset, sizeof value);
    return value;
}

enum class ReparsePoint { None, Read, Unreadable };

// The reparse data at path; Unreadable when it cannot be had.
ReparsePoint ReadReparsePoint(const std::wstring& path, std::vector<char>& data) {
    HANDLE handle = ::CreateFileW(
        path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return ReparsePoint::Unreadable;
    }
    data.assign(MAXIMUM_REPARSE_DATA_BUFFER_SIZE, '\0');
    DWORD size = 0;
    const BOOL read = ::DeviceIoControl(handle, FSCTL_GET_REPARSE_POINT, nullptr, 0, data.data(),
                                        static_cast<DWORD>(data.size()), &size, nullptr);
    // The error is taken before CloseHandle, which may set the last error itself.
    const DWORD error = ::GetLastError();
    ::CloseHandle(handle);
    if (read == 0) {
        // Only ERROR_NOT_A_REPARSE_POINT means a plain path; every other failure is Unreadable.
        return error == ERROR_NOT_A_REPARSE_POINT ? ReparsePoint::None : ReparsePoint::Unreadable;
    }
    data.resize(size);
    return ReparsePoint::Read;
}

}  // namespace

std::optional<LinkText> LinkTextOf(std::span<const char> reparseData) {
    const std::optional<ULONG> tag = ReadAt<ULONG>(reparseData, TagOffset);
    LinkText link;
    std::size_t names = 0;
    if (tag == IO_REPARSE_TAG_SYMLINK) {
        const std::optional<ULONG> flags = ReadAt<ULONG>(reparseData, LinkFlagsOffset);
        if (!flags) {
            return std::nullopt;
        }
        link.relative = (*flags & RelativeLinkFlag) != 0;
        names = LinkNamesOffset;
    } else if (tag == IO_REPARSE_TAG_MOUNT_POINT) {
        names = JunctionNamesOffset;
    } else {
        return std::nullopt;
    }
    const std::optional<USHORT> offset = ReadAt<USHORT>(reparseData, SubstituteNameOffset);
    const std::optional<USHORT> length = ReadAt<USHORT>(reparseData, SubstituteNameLength);
    // The name must be a nonzero, whole number of wide characters lying entirely inside the data.
    // It carries no terminator, so its length alone sets the size.
    if (!offset || !length || *length % sizeof(wchar_t) != 0 || *length == 0 ||
        names + *offset + *length > reparseData.size()) {
        return std::nullopt;
    }
    link.target.resize(*length / sizeof(wchar_t));
    std::memcpy(link.target.data(), reparseData.data() + names + *offset, *length);
    return link;
}

std::wstring LinkDestination(const std::wstring& linkPath, const LinkText& link) {
    std::wstring_view target = link.target;
    std::wstring path;
    // An absolute link carries the system's own prefix: \??\C:\... for a drive, \??\UNC\server\...
    // for a network share.
    constexpr std::wstring_view NtPrefix = L"\\??\\";
    constexpr std::wstring_view UncPrefix = L"UNC\\";
    if (link.relative) {
        // A relative target is joined to the link's folder, keeping its trailing separator. With
        // no separator, npos + 1 wraps to 0 and the target stands alone.
        path = linkPath.substr(0, linkPath.find_last_of(L"\\/") + 1);
    } else if (target.starts_with(NtPrefix)) {
        target.remove_prefix(NtPrefix.size());
        if (target.starts_with(UncPrefix)) {
            target.remove_prefix(UncPrefix.size());
            path = L"\\\\";
        }
    }
    path += target;

    // The first call gives the size needed, terminator included, and the second gives the length
    // without it. When either call fails, the joined path is returned unresolved.
    const DWORD needed = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0) {
        return path;
    }
    std::wstring full(needed, L'\0');
    const DWORD length = ::GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed) {
        return path;
    }
    full.resize(length);
    return full;
}

std::optional<std::wstring> FinalLinkTarget(const std::wstring& path) {
    std::wstring current = path;
    std::vector<char> data;
    // Pass n looks at the path reached after n links, so a result can come through at most 63
    // links. A longer chain, or a loop, gives nothing.
    for (int followed = 0; followed <= MaxLinksFollowed; ++followed) {
        const DWORD attributes = ::GetFileAttributesW(current.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES ||
            (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
            return current;
        }
        switch (ReadReparsePoint(current, data)) {
            case ReparsePoint::None:
                return current;
            case ReparsePoint::Unreadable:
                return std::nullopt;
            case ReparsePoint::Read:
                break;
        }
        const std::optional<LinkText> link = LinkTextOf(data);
        if (!link) {
            // Reparse points of other kinds stand for the file itself.
            return current;
        }
        current = LinkDestination(current, *link);
    }
    return std::nullopt;
}

}  // namespace glimmertail
