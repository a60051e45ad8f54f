/*
 * Checks where ScoreFileLocation puts the score file: under XDG_CONFIG_HOME when that is set and
 * not empty, and under HOME's .config otherwise, each time as glimmertail/tapervine.ini. Each row
 * points HOME at a fresh temporary folder, then sets or leaves out XDG_CONFIG_HOME before asking.
 */
#include <QTemporaryDir>
#include <QtTest>

#include <optional>
#include <string>

#include "tests/support/ScopedEnvironment.h"
#include "ui/ScoreFileLocation.h"

using namespace glimmertail;
using glimmertail::testing::ScopedEnvironment;

class ScoreFileLocationTest : public QObject {
    Q_OBJECT

  private slots:
    void followsXdgConfigHome_data();
    void followsXdgConfigHome();
};

void ScoreFileLocationTest::followsXdgConfigHome_data() {
    QTest::addColumn<bool>("set");
    QTest::addColumn<QString>("configHome");  // relative to the test's folder, or empty
    QTest::addColumn<QString>("expected");    // relative to the test's folder
    QTest::newRow("set") << true << QStringLiteral("cfg")
                         << QStringLiteral("cfg/glimmertail/tapervine.ini");
    QTest::newRow("unset") << false << QString()
                           << QStringLiteral("home/.config/glimmertail/tapervine.ini");
    // A variable that is set but empty counts as unset.
    QTest::newRow("empty") << true << QString()
                           << QStringLiteral("home/.config/glimmertail/tapervine.ini");
}

void ScoreFileLocationTest::followsXdgConfigHome() {
    QFETCH(bool, set);
    QFETCH(QString, configHome);
    QFETCH(QString, expected);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("home")));

    ScopedEnvironment environment;
    environment.Set("HOME", folder.filePath(QStringLiteral("home")).toStdString());
    std::optional<std::string> value;
    if (set) {
        // An empty string sets the variable to empty. In the unset row, value stays without a
        // value instead.
        value = configHome.isEmpty() ? std::string() : folder.filePath(configHome).toStdString();
    }
    environment.Set("XDG_CONFIG_HOME", value);

    // expected is relative, so it is compared as a path under the test's folder.
    QCOMPARE(QString::fromStdString(ScoreFileLocation()), folder.filePath(expected));
}

QTEST_MAIN(ScoreFileLocationTest)
#include "ScoreFileLocationTest.moc"
