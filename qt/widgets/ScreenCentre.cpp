#include "qt/widgets/ScreenCentre.h"

#include <QGuiApplication>
#include <QMargins>
#include <QRect>
#include <QScreen>
#include <QWindow>

namespace glimmertail {

namespace {

// The frame as the window system last reported it, or nothing while it is not known. While the
// window manager is still framing a window Qt can catch a frame of no size or less than none.
QMargins KnownFrameOf(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    if (handle == nullptr) {
        return {};
    }
    const QMargins frame = handle->frameMargins();
    const bool plausible =
        frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 && frame.bottom() >= 0;
    return plausible ? frame : QMargins();
}

// A window manager frames a window only once it is on screen, so the first time a dialog opens
// its frame is not known yet. The frame of the window it belongs to, drawn by the same window
// manager, stands in for it: the title bar is as high and the borders as wide. Its bottom edge
// may carry a grip for resizing, which a dialog of fixed size does not get: there the dialog's
// border is taken to be as wide as at its sides.
QMargins ExpectedFrameOf(const QWidget& window) {
    const QMargins own = KnownFrameOf(window);
    const QWidget* parent = window.parentWidget();
    if (!own.isNull() || parent == nullptr) {
        return own;
    }
    const QMargins owner = KnownFrameOf(*parent->window());
    return {owner.left(), owner.top(), owner.right(), owner.left()};
}

}  // namespace

bool PlatformPlacesWindowsAsAsked(const QString& platformName) {
    // wayland, wayland-egl, ...: a client never learns or sets where its windows are.
    return !platformName.startsWith(QLatin1String("wayland"));
}

void CentreOnScreen(QWidget& window) {
    if (!PlatformPlacesWindowsAsAsked(QGuiApplication::platformName())) {
        return;
    }
    const QScreen* screen = window.screen();
    if (screen == nullptr) {
        return;
    }
    const QMargins frame = ExpectedFrameOf(window);
    QRect outer = QRect(QPoint(0, 0), window.size()).marginsAdded(frame);
    outer.moveCenter(screen->geometry().center());
    // Placed by the client area, which Qt puts exactly where asked whether the frame is known yet
    // or not.
    window.setGeometry(QRect(outer.topLeft() + QPoint(frame.left(), frame.top()), window.size()));
}

}  // namespace glimmertail
