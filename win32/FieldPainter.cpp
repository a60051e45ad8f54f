#include "win32/FieldPainter.h"

#include <array>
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

void FieldPainter::Paint(HDC target, HRGN area, const Grid& board, const FieldGeometry& geometry) {
    auto* black = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
    const PixelRect right = geometry.RightEdge();
    const PixelRect bottom = geometry.BottomEdge();
    const int fieldWidth = right.Right();
    const int fieldHeight = bottom.Bottom();

    // Beyond the field the window is black, painted straight onto the screen.
    const Region field(::CreateRectRgn(0, 0, fieldWidth, fieldHeight));
    const Region outside(::CreateRectRgn(0, 0, 0, 0));
    ::CombineRgn(outside.Get(), area, field.Get(), RGN_DIFF);
    ::FillRgn(target, outside.Get(), black);

    const Region inside(::CreateRectRgn(0, 0, 0, 0));
    if (::CombineRgn(inside.Get(), area, field.Get(), RGN_AND) == NULLREGION) {
        return;
    }
    FitBuffer(fieldWidth, fieldHeight);
    if (buffer_ == nullptr) {
        return;
    }
    if (sprites_ == nullptr || sprites_->Side() != geometry.SpriteSide()) {
        sprites_ = std::make_unique<SpriteSet>(geometry.SpriteSide());
    }

    // Which cells reach into the area; each is drawn once, in the order of a whole paint.
    std::array<bool, FieldCells> wanted{};
    auto at = [](int column, int row) {
        return static_cast<std::size_t>((row - 1) * FieldColumns + (column - 1));
    };
    for (const RECT& rect : RectanglesOf(inside.Get())) {
        const auto [columns, rows] = geometry.CellsReaching(
            {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top});
        for (int row = rows.first; row <= rows.last; ++row) {
            for (int column = columns.first; column <= columns.last; ++column) {
                wanted[at(column, row)] = true;
            }
        }
    }

    ::SelectClipRgn(bufferDc_, inside.Get());
    ::FillRgn(bufferDc_, inside.Get(), black);
    for (int row = 1; row <= FieldRows; ++row) {
        for (int column = 1; column <= FieldColumns; ++column) {
            if (wanted[at(column, row)]) {
                const PixelRect place = geometry.SpriteRect(column, row);
                sprites_->Draw(bufferDc_, board.At(column, row), place.left, place.top);
            }
        }
    }
    HBRUSH edge = ::CreateSolidBrush(FieldEdgeColour);
    Fill(bufferDc_, right, edge);
    Fill(bufferDc_, bottom, edge);
    ::DeleteObject(edge);
    ::SelectClipRgn(bufferDc_, nullptr);

    RECT box{};
    ::GetRgnBox(inside.Get(), &box);
    ::BitBlt(target, box.left, box.top, box.right - box.left, box.bottom - box.top, bufferDc_,
             box.left, box.top, SRCCOPY);
}

}  // namespace glimmertail
