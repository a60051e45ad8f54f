/*
 * Listens on D-Bus for the screen locking and unlocking and hands each change to the stored
 * callback. The constructor subscribes on the session bus to ActiveChanged at two screen-saver
 * paths, and on the system bus to logind's Lock and Unlock for the session path built from
 * XDG_SESSION_ID. Each slot only forwards a bool to told_. A bus that is not connected is skipped,
 * and nothing is then told from it.
 */
#include "qt/widgets/ScreenLockWatch.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QString>

#include <utility>

namespace glimmertail {
namespace {

// logind's object for this login session: its id as logind escapes it into a path element
// ("_" and two hexadecimal digits for anything but a letter, or a digit after the first).
QString LoginSessionPath() {
    // With no session id no logind path is built, and the system-bus signals go unwatched.
    const QByteArray id = qgetenv("XDG_SESSION_ID");
    if (id.isEmpty()) {
        return {};
    }
    QString path = QStringLiteral("/org/freedesktop/login1/session/");
    for (qsizetype i = 0; i < id.size(); ++i) {
        const char c = id[i];
        // Example: id "c2" stays "c2", but "2" becomes "_32", since a leading digit is escaped by
        // its byte value.
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (letter || (digit && i > 0)) {
            path += QLatin1Char(c);
        } else {
            // The cast keeps bytes above 127 positive, so each prints as two hex digits.
            path +=
                QStringLiteral("_%1").arg(static_cast<unsigned char>(c), 2, 16, QLatin1Char('0'));
        }
    }
    return path;
}

}  // namespace

ScreenLockWatch::ScreenLockWatch(std::function<void(bool locked)> told, QObject* parent)
    : QObject(parent), told_(std::move(told)) {
    QDBusConnection session = QDBusConnection::sessionBus();
    if (session.isConnected()) {
        // An empty service name takes the signal from any sender on that path.
        session.connect(QString(), QStringLiteral("/org/freedesktop/ScreenSaver"),
                        QStringLiteral("org.freedesktop.ScreenSaver"),
                        QStringLiteral("ActiveChanged"), this, SLOT(ScreenSaverActive(bool)));
        // A desktop that emits on both paths calls told_ twice with the same state.
        session.connect(QString(), QStringLiteral("/org/gnome/ScreenSaver"),
                        QStringLiteral("org.gnome.ScreenSaver"), QStringLiteral("ActiveChanged"),
                        this, SLOT(ScreenSaverActive(bool)));
    }
    const QString loginSession = LoginSessionPath();
    QDBusConnection system = QDBusConnection::systemBus();
    if (!loginSession.isEmpty() && system.isConnected()) {
        const QString logind = QStringLiteral("org.freedesktop.login1");
        const QString interface = QStringLiteral("org.freedesktop.login1.Session");
        system.connect(logind, loginSession, interface, QStringLiteral("Lock"), this,
                       SLOT(SessionLocked()));
        system.connect(logind, loginSession, interface, QStringLiteral("Unlock"), this,
                       SLOT(SessionUnlocked()));
    }
}

void ScreenLockWatch::ScreenSaverActive(bool active) {
    told_(active);
}

void ScreenLockWatch::SessionLocked() {
    told_(true);
}

void ScreenLockWatch::SessionUnlocked() {
    told_(false);
}

}  // namespace glimmertail
