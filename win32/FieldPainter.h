#pragma once

#include <windows.h>

#include <memory>

#include "game/Grid.h"
#include "presentation/FieldGeometry.h"
#include "win32/SpriteSet.h"

namespace glimmertail {

// The lines at the field's right and bottom edges: dim, so they mark the wall without drawing
// the eye from the field.
inline constexpr COLORREF FieldEdgeColour = RGB(64, 64, 64);

// Paints the field into a window's client area, through a buffer the size of the field so each
// paint shows in one piece: black, the sprites where the geometry puts them, in order from the
// top left, then the field's edges. Only the cells whose sprites reach into the area are drawn,
// clipped to it, which gives exactly the pixels of a whole paint.
class FieldPainter {
  public:
    FieldPainter() = default;
    FieldPainter(const FieldPainter&) = delete;
    FieldPainter& operator=(const FieldPainter&) = delete;
    ~FieldPainter();

    // Paints the area (client coordinates) of the window's device context.
    void Paint(HDC target, HRGN area, const Grid& board, const FieldGeometry& geometry);

  private:
    void FitBuffer(int width, int height);

    std::unique_ptr<SpriteSet> sprites_;
    HDC bufferDc_ = nullptr;
    HBITMAP buffer_ = nullptr;
    HGDIOBJ replaced_ = nullptr;
    int bufferWidth_ = 0;
    int bufferHeight_ = 0;
};

}  // namespace glimmertail
