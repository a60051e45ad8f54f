/*
 * Finds an XDG base folder: an absolute environment value wins, otherwise a folder under the home
 * folder, which comes from $HOME, then the user database, then "/". Trailing slashes are dropped
 * on either path.
 */
#include "storage/posix/XdgFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace glimmertail {
namespace {

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return home;
    }
    // sysconf gives -1 when the system sets no bound, so 16384 bytes are used instead.
    const long bufferSize = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(static_cast<std::size_t>(bufferSize > 0 ? bufferSize : 16384));
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr && found->pw_dir[0] != '\0') {
        return found->pw_dir;
    }
    return "/";
}

// The folder without trailing slashes, so that paths built on it read cleanly; "/" stays.
std::string WithoutTrailingSlashes(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

}  // namespace

std::string XdgBaseFolder(const char* variable, std::string_view underHome) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] == '/') {
        return WithoutTrailingSlashes(value);
    }
    std::string folder = WithoutTrailingSlashes(HomeFolder());
    // Only a home of "/" can still end in a slash here, so it yields "/.local/state" and never
    // "//.local/state".
    if (folder.back() != '/') {
        folder += '/';
    }
    return folder.append(underHome);
}

}  // namespace glimmertail
