/*
 * Builds one sprite sheet for a given side. Each field picture is read at the density DensityFor
 * picks, scaled to side × side and copied into its own column of one bitmap. That bitmap stays
 * selected into a memory DC, so Draw only blends a slice out of it.
 */
#include "win32/SpriteSet.h"

#include <array>
#include <cstddef>

#include "presentation/FieldGeometry.h"
#include "win32/Picture.h"
#include "win32/ResourcePictures.h"
#include "win32/Resources.h"

namespace glimmertail {
namespace {

// Sources must stay in FieldPicture's order, because Draw uses the enum value as the column on the
// sheet.
struct SpriteSource {
    int resource;  // as designed; larger ones at AtDensity
    bool icon;
};

// In the order of FieldPicture, which is each picture's place on the sheet.
constexpr std::array<SpriteSource, FieldPictureCount> Sources = {{
    {GLIMMERTAIL_BEAR_UP_ICON, true},
    {GLIMMERTAIL_BEAR_RIGHT_BITMAP, false},
    {GLIMMERTAIL_BEAR_LEFT_BITMAP, false},
    {GLIMMERTAIL_BEAR_DOWN_BITMAP, false},
    {GLIMMERTAIL_BODY_CANDLE_BITMAP, false},
    {GLIMMERTAIL_CANDLE_ICON, true},
}};

Picture SpritePicture(const SpriteSource& source, int side) {
    const int density = DensityFor(static_cast<double>(side) / SpriteSize);
    const int resource = AtDensity(source.resource, density);
    const Picture picture =
        source.icon ? IconPicture(resource, SpriteSize * density) : KeyedBitmapPicture(resource);
    return Resized(picture, side, side);
}

}  // namespace

SpriteSet::SpriteSet(int side) : side_(side) {
    const int count = static_cast<int>(Sources.size());
    Picture sheet{side * count, side,
                  std::vector<std::uint32_t>(static_cast<std::size_t>(side) * side * count)};
    for (int i = 0; i < count; ++i) {
        const Picture sprite = SpritePicture(Sources[static_cast<std::size_t>(i)], side);
        if (sprite.Empty()) {
            continue;  // a picture that cannot be read leaves its cells empty
        }
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                // With side 32 the sheet is 192 wide, so sprite 2's pixel (5, 1) lands at index 1
                // × 192 + 64 + 5 = 261.
                sheet.pixels[static_cast<std::size_t>(y) * sheet.width + i * side + x] =
                    sprite.pixels[static_cast<std::size_t>(y) * side + x];
            }
        }
    }
    bitmap_ = BitmapOf(sheet);
    dc_ = ::CreateCompatibleDC(nullptr);
    // replaced_ is set only when both the DC and the bitmap exist, so Draw uses it as the sign
    // that the sheet is usable.
    if (dc_ != nullptr && bitmap_ != nullptr) {
        replaced_ = ::SelectObject(dc_, bitmap_);
    }
}

// The old object is put back into the DC before the DC is deleted, so the bitmap is no longer
// selected when it is deleted.
SpriteSet::~SpriteSet() {
    if (dc_ != nullptr) {
        if (replaced_ != nullptr) {
            ::SelectObject(dc_, replaced_);
        }
        ::DeleteDC(dc_);
    }
    if (bitmap_ != nullptr) {
        ::DeleteObject(bitmap_);
    }
}

void SpriteSet::Draw(HDC target, FieldPicture picture, int x, int y) const {
    if (replaced_ == nullptr) {
        return;
    }
    const int place = static_cast<int>(picture);
    // AC_SRC_ALPHA with a constant alpha of 255 blends by each pixel's premultiplied alpha alone.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::GdiAlphaBlend(target, x, y, side_, side_, dc_, place * side_, 0, side_, side_, blend);
}

}  // namespace glimmertail
