#include "ScreenCentre.h"

#include <QEvent>
#include <QMargins>
#include <QObject>
#include <QRect>
#include <QScreen>
#include <QWindow>

namespace glimmertail {

namespace {

QMargins FrameOf(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

// The window manager frames a window only once it is on screen, so the first time a dialog opens
// its frame is not known yet. The frame of the window it belongs to, drawn by the same window
// manager, stands in for it until then.
QMargins ExpectedFrameOf(const QWidget& window) {
    const QMargins own = FrameOf(window);
    const QWidget* parent = window.parentWidget();
    if (!own.isNull() || parent == nullptr || !parent->window()->isVisible()) {
        return own;
    }
    return FrameOf(*parent->window());
}

void Centre(QWidget& window, const QMargins& frame) {
    const QScreen* screen = window.screen();
    if (screen == nullptr) {
        return;
    }
    QRect outer = QRect(QPoint(0, 0), window.size()).marginsAdded(frame);
    outer.moveCenter(screen->geometry().center());
    window.setGeometry(QRect(outer.topLeft() + QPoint(frame.left(), frame.top()), window.size()));
}

// Centres the window as it opens, on the frame it is expected to get, and once more when it is on
// screen and its real frame is known; the second move is nothing or a pixel where the guess was
// right. A show that comes from the window system (a minimised window restored) keeps the place.
class ScreenCentring final : public QObject {
  public:
    explicit ScreenCentring(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Show && !event->spontaneous()) {
            Centre(window_, ExpectedFrameOf(window_));
            if (QWindow* handle = window_.windowHandle(); handle != nullptr) {
                awaitingFrame_ = true;
                handle->installEventFilter(this);
            }
        } else if (awaitingFrame_ && watched == window_.windowHandle() &&
                   event->type() == QEvent::Expose) {
            awaitingFrame_ = false;
            Centre(window_, FrameOf(window_));
        }
        return false;
    }

  private:
    QWidget& window_;
    bool awaitingFrame_ = false;
};

}  // namespace

void KeepCentredOnScreen(QWidget& window) {
    new ScreenCentring(window);
}

}  // namespace glimmertail
