/*
 * Checks whether Qt's Wayland platform could run, without starting it. One function tries to
 * connect to the compositor socket named by WAYLAND_DISPLAY. The other scans Qt's platform plugin
 * folders for a plugin whose metadata keys start with "wayland". Neither function keeps any state.
 */
#include "qt/app/WaylandPlugin.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLibrary>
#include <QPluginLoader>
#include <QString>
#include <QStringList>

#include <cstring>
#include <string>

namespace glimmertail {
namespace {

// Empty when no socket can be named: either WAYLAND_DISPLAY is unset, or the name is relative and
// XDG_RUNTIME_DIR is unset. For example, wayland-0 with XDG_RUNTIME_DIR=/run/x gives
// /run/x/wayland-0.
std::string WaylandSocketPath() {
    const QByteArray display = qgetenv("WAYLAND_DISPLAY");
    if (display.isEmpty()) {
        return {};
    }
    if (display.startsWith('/')) {
        return display.toStdString();
    }
    const QByteArray runtimeFolder = qgetenv("XDG_RUNTIME_DIR");
    if (runtimeFolder.isEmpty()) {
        return {};
    }
    return runtimeFolder.toStdString() + "/" + display.toStdString();
}

// Whether a plugin file answers to a platform name that starts with "wayland" (wayland,
// wayland-egl, ...), read from its metadata without loading it.
bool IsWaylandPlatformPlugin(const QString& file) {
    // metaData() reads the plugin's embedded JSON without loading the library; a file without it
    // gives no keys, and so false.
    const QJsonObject metaData = QPluginLoader(file).metaData();
    const QJsonArray keys =
        metaData.value(QLatin1String("MetaData")).toObject().value(QLatin1String("Keys")).toArray();
    for (const QJsonValue& key : keys) {
        if (key.toString().startsWith(QLatin1String("wayland"), Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool WaylandCompositorAnswers() {
    const std::string path = WaylandSocketPath();
    sockaddr_un address{};
    // A path that cannot fit in sun_path with its terminating zero would be cut short, so it
    // counts as no answer.
    if (path.empty() || path.size() >= sizeof address.sun_path) {
        return false;
    }
    address.sun_family = AF_UNIX;
    // The copy includes the terminating zero, which the size check above leaves room for.
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) {
        return false;
    }
    // A successful connect is the whole test: nothing is sent, and the socket is closed at once.
    const bool answered =
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    return answered;
}

bool WaylandPlatformPluginInstalled() {
    // Where Qt looks: QT_QPA_PLATFORM_PLUGIN_PATH itself, then platforms/ in each library path.
    QStringList folders;
    const QString pluginPath = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!pluginPath.isEmpty()) {
        folders << pluginPath;
    }
    for (const QString& libraryPath : QCoreApplication::libraryPaths()) {
        folders << libraryPath + QLatin1String("/platforms");
    }
    for (const QString& folder : folders) {
        const QDir dir(folder);
        for (const QString& name : dir.entryList(QDir::Files)) {
            // isLibrary checks only the file name, so metadata is read just for likely plugin
            // files; the first match ends the search.
            if (QLibrary::isLibrary(name) && IsWaylandPlatformPlugin(dir.filePath(name))) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace glimmertail
