#include "win32/CandleIcon.h"

#include "frontend/FieldGeometry.h"
#include "win32/Picture.h"
#include "win32/ResourcePictures.h"
#include "win32/Resources.h"

namespace glimmertail {

HICON CandleIcon(int size) {
    const int density = DensityFor(static_cast<double>(size) / SpriteSize);
    const int resource = density == 2 ? GLIMMERTAIL_CANDLE_ICON_2X : GLIMMERTAIL_CANDLE_ICON;
    return IconOf(Resized(IconPicture(resource, SpriteSize * density), size, size));
}

}  // namespace glimmertail
