#pragma once

#include <QObject>

#include <functional>

namespace glimmertail {

// What the desktop says on D-Bus about the screen's lock, passed on as it comes: the screen
// locker coming up or going (the ActiveChanged signal of org.freedesktop.ScreenSaver, which KDE
// and others give, and of GNOME's own org.gnome.ScreenSaver), and logind's Lock and Unlock for
// this login session. A desktop that says none of it, or no bus at all, simply tells nothing.
class ScreenLockWatch final : public QObject {
    Q_OBJECT

  public:
    // `told` gets true as the screen locks, false as it comes back.
    explicit ScreenLockWatch(std::function<void(bool locked)> told, QObject* parent = nullptr);

  private slots:
    void ScreenSaverActive(bool active);
    void SessionLocked();
    void SessionUnlocked();

  private:
    std::function<void(bool)> told_;
};

}  // namespace glimmertail
