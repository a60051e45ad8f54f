#pragma once

#include <QIcon>
#include <QString>

namespace glimmertail {

// Every picture of the game comes as designed and, under the same name with "@2x", at twice
// the size for high-density screens; Qt's image reader takes the density from that name.
inline constexpr int HighestDensity = 2;

// The density to draw from when a picture is shown at `scale` times its designed size: the
// lowest that is at least that large, so it is only ever scaled down; the highest there is
// when none is.
int DensityFor(qreal scale);

// Where a picture is kept at a density: ":/assets/BearUp.ico" at 2 is ":/assets/BearUp@2x.ico".
QString AtDensity(const QString& path, int density);

// An icon holding the picture at every density, so that Qt picks the one that suits the size
// and the screen it is shown at.
QIcon IconAtEveryDensity(const QString& path);

}  // namespace glimmertail
