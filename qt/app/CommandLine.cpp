/*
 * The Qt front end to the shared command-line reader: it passes the application's version and Qt's
 * own option names, then prints any message, to standard error when it is marked as an error and
 * to standard output otherwise.
 */
#include "qt/app/CommandLine.h"

#include <QCoreApplication>

#include <cstdio>
#include <string>
#include <vector>

namespace glimmertail {
namespace {

// The options QApplication reads for itself, with whether each takes a value. They are accepted
// here and left in place, and listed only by --help-all.
constexpr DesktopOption QtOptions[] = {
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"reverse", false},
    {"session", true},
    {"display", true},
    {"geometry", true},
    {"style", true},
    {"stylesheet", true},
    {"widgetcount", false},
    {"nograb", false},
    {"dograb", false},
    {"sync", false},
    {"name", true},
    {"title", true},
    {"visual", true},
    {"ncols", true},
    {"cmap", false},
    {"fn", true},
    {"font", true},
    {"bg", true},
    {"background", true},
    {"fg", true},
    {"foreground", true},
    {"btn", true},
    {"button", true},
    {"im", true},
    {"inputstyle", true},
};

}  // namespace

std::vector<std::string> ArgumentBytes(int argc, char* argv[]) {
    // Copies argv whole, argv[0] included, with no decoding.
    return std::vector<std::string>(argv, argv + argc);
}

CommandLine ReadCommandLine(const std::vector<std::string>& arguments) {
    // The version shown is whatever QCoreApplication holds when this is called.
    CommandLine commandLine =
        ReadCommandLine(arguments, QCoreApplication::applicationVersion().toStdString(), QtOptions);
    // An empty message prints nothing.
    if (!commandLine.message.empty()) {
        std::fputs(commandLine.message.c_str(), commandLine.messageIsError ? stderr : stdout);
    }
    return commandLine;
}

}  // namespace glimmertail
