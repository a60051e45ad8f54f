#include "qt/app/DisplayCheck.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

#include "qt/app/WaylandPlugin.h"

namespace glimmertail {
namespace {

QtMessageHandler previousHandler = nullptr;

// Wayland is what the desktop offers, the player did not ask for another platform, and Qt has
// no plugin for it. Asked only once something went wrong or the game went to X11 instead.
bool WaylandPluginMissing() {
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    return (platform.isEmpty() || platform.startsWith(QLatin1String("wayland"))) &&
           WaylandCompositorAnswers() && !WaylandPlatformPluginInstalled();
}

void ExplainNoDisplay(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        // Qt's own warning names the platform or display it tried; it stays, above the plain
        // explanation.
        previousHandler(type, context, message);
        return;
    }
    const QByteArray name = QCoreApplication::applicationName().toLocal8Bit();
    if (WaylandPluginMissing()) {
        std::fprintf(stderr,
                     "%s: WAYLAND_DISPLAY names a running Wayland compositor, but Qt's Wayland "
                     "platform plugin is not installed. Install the package %s (sudo apt install "
                     "%s) and start the game again.\n",
                     name.constData(), WaylandPluginPackage, WaylandPluginPackage);
    } else {
        std::fprintf(stderr,
                     "%s: cannot open a display. Glimmertail needs a graphical desktop: start it "
                     "from one, or set DISPLAY (or WAYLAND_DISPLAY) to a running one.\n",
                     name.constData());
    }
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace

void WatchForNoDisplay() {
    previousHandler = qInstallMessageHandler(ExplainNoDisplay);
}

void StopWatchingForNoDisplay() {
    qInstallMessageHandler(previousHandler);
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")) &&
        WaylandPluginMissing()) {
        std::fprintf(stderr,
                     "%s: running through X11, since Qt's Wayland platform plugin is not "
                     "installed; install the package %s to run on Wayland itself.\n",
                     qPrintable(QCoreApplication::applicationName()), WaylandPluginPackage);
    }
}

}  // namespace glimmertail
