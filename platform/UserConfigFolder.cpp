/*
 * Finds the settings folder by the XDG rules, taking the home folder from HOME or else the
 * password database.
 */
#include "UserConfigFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace glimmertail {
namespace {

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') {
        return home;
    }
    // With no database entry either, home is empty and the result is "/.config".
    const passwd* user = ::getpwuid(::getuid());
    return user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "";
}

}  // namespace

std::string UserConfigFolder() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    if (configHome != nullptr && configHome[0] == '/') {
        return configHome;
    }
    return HomeFolder() + "/.config";
}

}  // namespace glimmertail
