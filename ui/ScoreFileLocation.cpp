/*
 * Builds the score file's path in a glimmertail folder under the user's writable configuration
 * directory, as Qt's GenericConfigLocation reports it.
 */
#include "ScoreFileLocation.h"

#include <QDir>
#include <QStandardPaths>
#include <QString>

#include "scores/ScoreFile.h"

namespace glimmertail {

std::string ScoreFileLocation() {
    const QString configRoot =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString fileName =
        QString::fromUtf8(ScoreFileName.data(), static_cast<qsizetype>(ScoreFileName.size()));
    // QDir::filePath joins the folder and file name with separators.
    return QDir(configRoot).filePath(QStringLiteral("glimmertail/") + fileName).toStdString();
}

}  // namespace glimmertail
