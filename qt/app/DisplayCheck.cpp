#include "qt/app/DisplayCheck.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace glimmertail {
namespace {

QtMessageHandler previousHandler = nullptr;

void ExplainNoDisplay(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        // Qt's own warning names the display it tried; it stays, above the plain explanation.
        previousHandler(type, context, message);
        return;
    }
    std::fprintf(stderr,
                 "%s: cannot open a display. Glimmertail needs a graphical desktop: start it "
                 "from one, or set DISPLAY (or WAYLAND_DISPLAY) to a running one.\n",
                 qPrintable(QCoreApplication::applicationName()));
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace

void WatchForNoDisplay() {
    previousHandler = qInstallMessageHandler(ExplainNoDisplay);
}

void StopWatchingForNoDisplay() {
    qInstallMessageHandler(previousHandler);
}

}  // namespace glimmertail
