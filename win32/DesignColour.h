#pragma once

#include <windows.h>

#include "presentation/RgbColour.h"

namespace glimmertail {

// A colour of the game's design, as GDI takes it.
inline COLORREF ToColorRef(const RgbColour& colour) {
    return RGB(colour.red, colour.green, colour.blue);
}

}  // namespace glimmertail
