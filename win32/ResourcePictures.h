#pragma once

#include <windows.h>

#include "win32/Picture.h"
#include "win32/Resources.h"

namespace glimmertail {

// The pictures compiled into the program (Resources.h), read into memory. Each gives an empty
// picture when the resource cannot be read.

// A picture's resource number at a density of 1, 2 or 3 (Resources.h).
constexpr int AtDensity(int resource, int density) {
    return resource + (density - 1) * GLIMMERTAIL_DENSITY_STEP;
}

// An icon of the given size, transparent where its mask says.
Picture IconPicture(int resource, int size);
// A bitmap, transparent wherever it has the colour of its lower-left pixel.
Picture KeyedBitmapPicture(int resource);
// A JPEG photograph, decoded with the Windows Imaging Component. Its libraries are loaded at the
// first call, not at the program's start, which never needs them.
Picture JpegPicture(int resource);

// How GDI is told of 32-bit pixels with rows from the top, as a Picture holds them.
BITMAPINFO TopDown32(int width, int height);
// A 32-bit bitmap of the picture for GDI, owned by the caller; null when it cannot be made.
HBITMAP BitmapOf(const Picture& picture);
// An icon of the picture, owned by the caller; null when it cannot be made.
HICON IconOf(const Picture& picture);

}  // namespace glimmertail
