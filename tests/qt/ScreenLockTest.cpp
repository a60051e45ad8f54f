// The screen locker's word on a private session bus of the test's own (dbus-run-session): the
// ActiveChanged signal of either screensaver interface reaches the watch as the lock and its end,
// and a signal of another name or path does not.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QtTest>

#include <vector>

#include "qt/widgets/ScreenLockWatch.h"

using namespace glimmertail;

class ScreenLockTest : public QObject {
    Q_OBJECT

  private slots:
    void theScreenLockersSignalsReachTheWatch();
};

namespace {

// Sent from a connection of its own, as the screen locker would.
void Send(QDBusConnection& bus, const QString& path, const QString& interface, bool active) {
    QDBusMessage signal =
        QDBusMessage::createSignal(path, interface, QStringLiteral("ActiveChanged"));
    signal << active;
    QVERIFY(bus.send(signal));
}

}  // namespace

void ScreenLockTest::theScreenLockersSignalsReachTheWatch() {
    QVERIFY2(QDBusConnection::sessionBus().isConnected(),
             "no session bus: run under dbus-run-session");
    std::vector<bool> told;
    ScreenLockWatch watch([&told](bool locked) { told.push_back(locked); });
    QDBusConnection locker =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("locker"));
    QVERIFY(locker.isConnected());

    // Not the screen locker's: another path, another interface. Sent first, so that the lock
    // after them shows they have been delivered, and passed over.
    Send(locker, QStringLiteral("/org/example/Other"),
         QStringLiteral("org.freedesktop.ScreenSaver"), true);
    Send(locker, QStringLiteral("/org/freedesktop/ScreenSaver"),
         QStringLiteral("org.example.Other"), true);
    Send(locker, QStringLiteral("/org/freedesktop/ScreenSaver"),
         QStringLiteral("org.freedesktop.ScreenSaver"), true);
    QTRY_COMPARE(told.size(), std::size_t{1});
    QCOMPARE(told.back(), true);
    Send(locker, QStringLiteral("/org/freedesktop/ScreenSaver"),
         QStringLiteral("org.freedesktop.ScreenSaver"), false);
    QTRY_COMPARE(told.size(), std::size_t{2});
    QCOMPARE(told.back(), false);
    // GNOME's own.
    Send(locker, QStringLiteral("/org/gnome/ScreenSaver"), QStringLiteral("org.gnome.ScreenSaver"),
         true);
    QTRY_COMPARE(told.size(), std::size_t{3});
    QCOMPARE(told.back(), true);
    QDBusConnection::disconnectFromBus(QStringLiteral("locker"));
}

QTEST_MAIN(ScreenLockTest)
#include "ScreenLockTest.moc"
