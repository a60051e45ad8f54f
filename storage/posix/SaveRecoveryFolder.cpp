#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "storage/SaveFile.h"

namespace glimmertail {
namespace {

// $HOME, or the home folder the user database gives when it is unset or empty; "/" when there
// is none either.
std::filesystem::path HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return home;
    }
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

}  // namespace

std::string SaveRecoveryFolder() {
    // The XDG base folder for state that outlives a run but is no one's configuration; a
    // relative $XDG_STATE_HOME is ignored, as the XDG rules say.
    const char* stateHome = std::getenv("XDG_STATE_HOME");
    const std::filesystem::path base = stateHome != nullptr && stateHome[0] == '/'
                                           ? std::filesystem::path(stateHome)
                                           : HomeFolder() / ".local" / "state";
    return (base / "glimmertail").string();
}

}  // namespace glimmertail
