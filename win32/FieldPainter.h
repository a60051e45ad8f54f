#pragma once

#include <windows.h>

#include <memory>

#include "game/Grid.h"
#include "presentation/FieldGeometry.h"
#include "presentation/FieldPaint.h"
#include "win32/SpriteSet.h"

namespace glimmertail {

// Paints the field into a window's client area through a buffer, so that no cell shows black
// before its sprite: black, then what the field's paint (FieldPaint) draws for the area, clipped
// to it, which gives exactly the pixels of a whole paint. The buffer is a band of a few rows as
// wide as the field; a larger area is painted band after band.
class FieldPainter {
  public:
    FieldPainter() = default;
    FieldPainter(const FieldPainter&) = delete;
    FieldPainter& operator=(const FieldPainter&) = delete;
    ~FieldPainter();

    // Paints the area (client coordinates) of the window's device context; returns what it drew
    // of the field.
    FieldPaint Paint(HDC target, HRGN area, const Grid& field, const FieldGeometry& geometry);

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
