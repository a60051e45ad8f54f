#pragma once

#include <optional>
#include <span>
#include <string>

namespace glimmertail {

// The path a file finally lives at once every symbolic link or junction at the end of path is
// followed (a relative link counts from the link's own folder): path itself when it is no link,
// whether or not anything is there; the missing file a dangling link points to. Nothing for a
// loop of links or a link that cannot be read. Links in the folders above need no following:
// Windows goes through them whenever the path is used.
std::optional<std::wstring> FinalLinkTarget(const std::wstring& path);

// What a symbolic link or a junction says it points to.
struct LinkText {
    std::wstring target;  // as written in the link: \??\C:\..., or relative to the link's folder
    bool relative = false;
};

// Reads the reparse data of a file as the file system hands it over (FSCTL_GET_REPARSE_POINT).
// Nothing for data of another kind, such as a cloud file's placeholder, which stands for the
// file itself, or for data cut short.
std::optional<LinkText> LinkTextOf(std::span<const char> reparseData);

// The path a link at linkPath leads to: an absolute target as a path Windows' file functions
// take, a relative one joined to the link's folder, "." and ".." resolved.
std::wstring LinkDestination(const std::wstring& linkPath, const LinkText& link);

}  // namespace glimmertail
