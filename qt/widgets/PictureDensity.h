#pragma once

#include <QIcon>
#include <QString>

#include "presentation/FieldGeometry.h"

namespace glimmertail {

// Every picture of the game comes as designed and, under the same name with "@2x" and "@3x", at
// two and three times the size for high-density screens (HighestDensity); Qt's image reader takes
// the density from that name. DensityFor says which to draw from.

// Where a picture is kept at a density: ":/assets/BearUp.ico" at 2 is ":/assets/BearUp@2x.ico".
QString AtDensity(const QString& path, int density);

// An icon holding the picture at every density, so that Qt picks the one that suits the size
// and the screen it is shown at.
QIcon IconAtEveryDensity(const QString& path);

}  // namespace glimmertail
