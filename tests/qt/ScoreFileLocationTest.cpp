/*
 * Checks where ScoreFileLocation puts the score file for combinations of HOME and XDG_CONFIG_HOME.
 * Each data row gives both variables as a text, or as a null text meaning "unset", with
 * placeholders. The test sets them for the process, expands the placeholders against a fresh
 * temporary folder and the home folder that getpwuid reports, and compares the result exactly. The
 * expected path is passed through QDir::cleanPath, but the computed location is not, so it must
 * already be clean.
 */
#include <QTemporaryDir>
#include <QtTest>

#include <pwd.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "qt/app/ScoreFileLocation.h"
#include "tests/support/ScopedEnvironment.h"

using namespace glimmertail;
using glimmertail::testing::ScopedEnvironment;

namespace {

// In the table below, "<dir>" stands for the test's own folder and "<user home>" for the home
// folder the user database gives; a null text leaves the variable unset.
QString Expand(QString text, const QString& folder, const QString& userHome) {
    return text.replace(QStringLiteral("<dir>"), folder)
        .replace(QStringLiteral("<user home>"), userHome);
}

std::optional<std::string> Variable(const QString& value, const QString& folder) {
    // A null QString means "unset". An empty literal is not null, so the "empty" row sets the
    // variable to an empty value.
    if (value.isNull()) {
        return std::nullopt;
    }
    // The user's home is expanded as empty here, because no variable in the table uses it.
    return Expand(value, folder, QString()).toStdString();
}

}  // namespace

class ScoreFileLocationTest : public QObject {
    Q_OBJECT

  private slots:
    void followsTheXdgRules_data();
    void followsTheXdgRules();
};

void ScoreFileLocationTest::followsTheXdgRules_data() {
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("configHome");
    QTest::addColumn<QString>("expected");
    const QString home = QStringLiteral("<dir>/home");
    const QString inHome = QStringLiteral("<dir>/home/.config/glimmertail/tapervine.ini");
    const QString unset;

    QTest::newRow("set") << home << QStringLiteral("<dir>/cfg")
                         << QStringLiteral("<dir>/cfg/glimmertail/tapervine.ini");
    // The trailing slash must not turn into "//" in the result; this is also checked directly at
    // the end.
    QTest::newRow("set with a trailing slash")
        << home << QStringLiteral("<dir>/cfg/")
        << QStringLiteral("<dir>/cfg/glimmertail/tapervine.ini");
    QTest::newRow("unset") << home << unset << inHome;
    QTest::newRow("empty") << home << QStringLiteral("") << inHome;
    // Relative values are ignored, so the table never depends on the folder the game starts in.
    QTest::newRow("relative") << home << QStringLiteral("cfg") << inHome;
    QTest::newRow("relative with a dot") << home << QStringLiteral("./cfg") << inHome;
    // With HOME "/", the result must be "/.config/…", not "//.config/…".
    QTest::newRow("home is the root")
        << QStringLiteral("/") << unset << QStringLiteral("/.config/glimmertail/tapervine.ini");
    // With HOME unset, the home folder from the user database is used instead.
    QTest::newRow("no home") << unset << unset
                             << QStringLiteral("<user home>/.config/glimmertail/tapervine.ini");
    // An empty HOME is handled like an unset one, and the relative config value is ignored, so
    // both fall back to the user database.
    QTest::newRow("empty home, relative config")
        << QStringLiteral("") << QStringLiteral("cfg")
        << QStringLiteral("<user home>/.config/glimmertail/tapervine.ini");
}

void ScoreFileLocationTest::followsTheXdgRules() {
    QFETCH(QString, home);
    QFETCH(QString, configHome);
    QFETCH(QString, expected);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const passwd* user = ::getpwuid(::getuid());
    QVERIFY2(user != nullptr, "the test runs as a user the system knows");

    ScopedEnvironment environment;
    environment.Set("HOME", Variable(home, folder.path()));
    environment.Set("XDG_CONFIG_HOME", Variable(configHome, folder.path()));

    const QString location = QString::fromStdString(ScoreFileLocation());
    // cleanPath is applied only to the expected value, so the location must match it exactly.
    QCOMPARE(location,
             QDir::cleanPath(Expand(expected, folder.path(), QFile::decodeName(user->pw_dir))));
    QVERIFY2(!location.contains(QStringLiteral("//")), qPrintable(location));
}

QTEST_MAIN(ScoreFileLocationTest)
#include "ScoreFileLocationTest.moc"
