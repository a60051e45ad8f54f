#pragma once

#include <windows.h>

#include "presentation/FieldPaint.h"

namespace glimmertail {

// The six sprites of the field at one side, side by side in one 32-bit bitmap, ready to blend
// onto the field: the pictures as designed or at two or three times the size, the smallest that
// is at least as large as needed, scaled smoothly to the side, transparency applied (icons by
// their mask, bitmaps by their black background).
class SpriteSet {
  public:
    SpriteSet() = default;
    explicit SpriteSet(int side);
    SpriteSet(const SpriteSet&) = delete;
    SpriteSet& operator=(const SpriteSet&) = delete;
    ~SpriteSet();

    int Side() const { return side_; }
    // Blends one of the field's pictures onto the target with its top-left corner at (x, y).
    void Draw(HDC target, FieldPicture picture, int x, int y) const;

  private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ replaced_ = nullptr;
    int side_ = 0;
};

}  // namespace glimmertail
