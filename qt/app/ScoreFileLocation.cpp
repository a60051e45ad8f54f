#include "qt/app/ScoreFileLocation.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QString>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>
#endif

#include "scores/ScoreFile.h"

namespace glimmertail {
namespace {

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)

// $HOME, or the home folder the user database gives when it is unset or empty; "/" when there
// is none either.
QString HomeFolder() {
    const QString home = qEnvironmentVariable("HOME");
    if (!home.isEmpty()) {
        return home;
    }
    long bufferSize = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(static_cast<std::size_t>(bufferSize > 0 ? bufferSize : 16384));
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr && found->pw_dir[0] != '\0') {
        return QFile::decodeName(found->pw_dir);
    }
    return QStringLiteral("/");
}

// The XDG base folder for configuration: $XDG_CONFIG_HOME when it is an absolute path (a relative
// one is ignored, as the XDG rules say), else ~/.config.
QString ConfigFolder() {
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (QDir::isAbsolutePath(configHome)) {
        return configHome;
    }
    return QDir(HomeFolder()).filePath(QStringLiteral(".config"));
}

#else

QString ConfigFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

#endif

}  // namespace

std::string ScoreFileLocation() {
    const QString fileName =
        QString::fromUtf8(ScoreFileName.data(), static_cast<qsizetype>(ScoreFileName.size()));
    QString folder = ConfigFolder();
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) {
        folder.chop(1);  // a path that reads cleanly: no doubled slash
    }
    return QFile::encodeName(QDir(folder).filePath(QStringLiteral("glimmertail/") + fileName))
        .toStdString();
}

}  // namespace glimmertail
