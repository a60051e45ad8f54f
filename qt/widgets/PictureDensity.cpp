/*
 * Builds per-density picture paths, and icons that gather every density of one picture.
 */
#include "qt/widgets/PictureDensity.h"

namespace glimmertail {

QString AtDensity(const QString& path, int density) {
    if (density == 1) {
        return path;
    }
    // With no dot the suffix goes last: "icon" at 3 becomes "icon@3x".
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const QString suffix = QStringLiteral("@%1x").arg(density);
    return dot < 0 ? path + suffix : path.left(dot) + suffix + path.mid(dot);
}

QIcon IconAtEveryDensity(const QString& path) {
    QIcon icon;
    for (int density = 1; density <= HighestDensity; ++density) {
        icon.addFile(AtDensity(path, density));
    }
    return icon;
}

}  // namespace glimmertail
