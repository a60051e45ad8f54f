#include "win32/FieldPainter.h"

#include "win32/DesignColour.h"

#include <cstddef>
#include <vector>

#include "win32/ResourcePictures.h"

namespace glimmertail {
namespace {

// A region made for one paint, deleted at its end.
class Region {
  public:
    explicit Region(HRGN region) : region_(region) {}
    Region(const Region&) = delete;
    Region& operator=(const Region&) = delete;
    ~Region() { ::DeleteObject(region_); }
    HRGN Get() const { return region_; }

  private:
    HRGN region_;
};

std::vector<RECT> RectanglesOf(HRGN region) {
    const DWORD size = ::GetRegionData(region, 0, nullptr);
    if (size == 0) {
        return {};
    }
    std::vector<std::byte> data(size);
    auto* header = reinterpret_cast<RGNDATA*>(data.data());
    if (::GetRegionData(region, size, header) == 0) {
        return {};
    }
    const auto* rects = reinterpret_cast<const RECT*>(header->Buffer);
    return std::vector<RECT>(rects, rects + header->rdh.nCount);
}

void Fill(HDC dc, const PixelRect& rect, HBRUSH brush) {
    const RECT area{rect.left, rect.top, rect.Right(), rect.Bottom()};
    ::FillRect(dc, &area, brush);
}

}  // namespace

FieldPainter::~FieldPainter() {
    if (bufferDc_ != nullptr) {
        ::SelectObject(bufferDc_, replaced_);
        ::DeleteDC(bufferDc_);
    }
    if (buffer_ != nullptr) {
        ::DeleteObject(buffer_);
    }
}

void FieldPainter::FitBuffer(int width, int height) {
    if (buffer_ != nullptr && width <= bufferWidth_ && height <= bufferHeight_) {
        return;
    }
    if (bufferDc_ == nullptr) {
        bufferDc_ = ::CreateCompatibleDC(nullptr);
    } else {
        ::SelectObject(bufferDc_, replaced_);
    }
    if (buffer_ != nullptr) {
        ::DeleteObject(buffer_);
    }
    const BITMAPINFO info = TopDown32(width, height);
    void* bits = nullptr;
    buffer_ = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bufferWidth_ = buffer_ != nullptr ? width : 0;
    bufferHeight_ = buffer_ != nullptr ? height : 0;
    replaced_ = ::SelectObject(bufferDc_, buffer_);
}

FieldPaint FieldPainter::Paint(HDC target, HRGN area, const Grid& field,
                               const FieldGeometry& geometry) {
    auto* black = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
    FieldPaint paint(geometry);
    const auto [right, bottom] = paint.Edges();
    const int fieldWidth = right.Right();
    const int fieldHeight = bottom.Bottom();

    // Beyond the field the window is black, painted straight onto the screen.
    const Region fieldRegion(::CreateRectRgn(0, 0, fieldWidth, fieldHeight));
    const Region outside(::CreateRectRgn(0, 0, 0, 0));
    ::CombineRgn(outside.Get(), area, fieldRegion.Get(), RGN_DIFF);
    ::FillRgn(target, outside.Get(), black);

    const Region inside(::CreateRectRgn(0, 0, 0, 0));
    if (::CombineRgn(inside.Get(), area, fieldRegion.Get(), RGN_AND) == NULLREGION) {
        return paint;
    }
    FitBuffer(fieldWidth, fieldHeight);
    if (buffer_ == nullptr) {
        return paint;
    }
    if (sprites_ == nullptr || sprites_->Side() != geometry.SpriteSide()) {
        sprites_ = std::make_unique<SpriteSet>(geometry.SpriteSide());
    }
    for (const RECT& rect : RectanglesOf(inside.Get())) {
        paint.Include({rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top});
    }

    ::SelectClipRgn(bufferDc_, inside.Get());
    ::FillRgn(bufferDc_, inside.Get(), black);
    paint.ForEachSprite(field, [&](FieldPicture picture, const PixelRect& place) {
        sprites_->Draw(bufferDc_, picture, place.left, place.top);
    });
    HBRUSH edge = ::CreateSolidBrush(ToColorRef(FieldEdgeColour));
    if (edge != nullptr) {  // without one, the field goes without its edges this once
        for (const PixelRect& line : paint.Edges()) {
            Fill(bufferDc_, line, edge);
        }
        ::DeleteObject(edge);
    }
    ::SelectClipRgn(bufferDc_, nullptr);

    RECT box{};
    ::GetRgnBox(inside.Get(), &box);
    ::BitBlt(target, box.left, box.top, box.right - box.left, box.bottom - box.top, bufferDc_,
             box.left, box.top, SRCCOPY);
    return paint;
}

}  // namespace glimmertail
