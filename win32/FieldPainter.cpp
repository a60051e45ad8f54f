#include "win32/FieldPainter.h"

#include "win32/DesignColour.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "win32/ResourcePictures.h"

namespace glimmertail {
namespace {

// The buffer holds this many rows of the field, not the whole of it: a whole field's buffer would
// keep 2.8 MiB for the whole run at 100 % (1022 x 722 pixels), four times that at 200 %, where a
// tick repaints a few cells. A larger area is painted band after band, each whole.
constexpr int BandRows = 4;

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
    const int bandHeight = std::min(fieldHeight, BandRows * geometry.SpriteSide());
    FitBuffer(fieldWidth, bandHeight);
    if (buffer_ == nullptr) {
        return paint;
    }
    if (sprites_ == nullptr || sprites_->Side() != geometry.SpriteSide()) {
        sprites_ = std::make_unique<SpriteSet>(geometry.SpriteSide());
    }
    for (const RECT& rect : RectanglesOf(inside.Get())) {
        paint.Include({rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top});
    }
    HBRUSH edge = ::CreateSolidBrush(ToColorRef(FieldEdgeColour));

    RECT box{};
    ::GetRgnBox(inside.Get(), &box);
    for (int top = box.top; top < box.bottom; top += bandHeight) {
        const int bottom = std::min<int>(box.bottom, top + bandHeight);
        const Region band(::CreateRectRgn(box.left, top, box.right, bottom));
        if (::CombineRgn(band.Get(), band.Get(), inside.Get(), RGN_AND) == NULLREGION) {
            continue;
        }
        // The band is drawn at the buffer's top: the field's coordinates move up by its top, and
        // so does the clip, which is set in the buffer's own pixels.
        ::SetViewportOrgEx(bufferDc_, 0, -top, nullptr);
        ::OffsetRgn(band.Get(), 0, -top);
        ::SelectClipRgn(bufferDc_, band.Get());
        ::OffsetRgn(band.Get(), 0, top);
        ::FillRgn(bufferDc_, band.Get(), black);
        paint.ForEachSprite(field, [&](FieldPicture picture, const PixelRect& place) {
            if (place.top < bottom && place.Bottom() > top) {
                sprites_->Draw(bufferDc_, picture, place.left, place.top);
            }
        });
        if (edge != nullptr) {  // without one, the field goes without its edges this once
            for (const PixelRect& line : paint.Edges()) {
                Fill(bufferDc_, line, edge);
            }
        }
        ::SelectClipRgn(bufferDc_, nullptr);
        ::SetViewportOrgEx(bufferDc_, 0, 0, nullptr);
        ::BitBlt(target, box.left, top, box.right - box.left, bottom - top, bufferDc_, box.left, 0,
                 SRCCOPY);
    }
    if (edge != nullptr) {
        ::DeleteObject(edge);
    }
    return paint;
}

}  // namespace glimmertail
