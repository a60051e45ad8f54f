#pragma once

#include <QColor>

#include "presentation/RgbColour.h"

namespace glimmertail {

// A colour of the game's design, as Qt takes it.
inline QColor ToQColor(const RgbColour& colour) {
    return QColor(colour.red, colour.green, colour.blue);
}

}  // namespace glimmertail
