#include "win32/ClassicDialog.h"

#include <algorithm>
#include <utility>

#include "win32/Picture.h"
#include "win32/ResourcePictures.h"
#include "win32/Resources.h"

namespace glimmertail {
namespace {

constexpr COLORREF Maroon = RGB(0x80, 0x00, 0x00);

enum Geometry {
    PictureLeft = 8,
    PictureTop = 8,
    PictureWidth = 31,
    PictureHeight = 81,
    ButtonWidth = 75,
    ButtonHeight = 25,
    PanelFrame = 2,         // the etched frame's two lines, inside the panel's edge
    NarrowestStretch = 50,  // percent; any narrower is harder to read than a cut-off line
};

}  // namespace

ClassicDialog::ClassicDialog(Layout layout)
    : ModalDialog(layout.caption, layout.clientWidth, layout.clientHeight, layout.icon),
      layout_(std::move(layout)) {}

ClassicDialog::~ClassicDialog() {
    Release();
}

void ClassicDialog::Release() {
    if (maroon_ != nullptr) {
        ::DeleteObject(maroon_);
        maroon_ = nullptr;
    }
    if (sidePicture_ != nullptr) {
        ::DeleteObject(sidePicture_);
        sidePicture_ = nullptr;
    }
    for (HFONT font : narrowFonts_) {
        ::DeleteObject(font);
    }
    narrowFonts_.clear();
}

void ClassicDialog::Build() {
    Release();
    maroon_ = ::CreateSolidBrush(Maroon);
    const PixelRect& panel = layout_.panel;
    AddControl(L"STATIC", L"", SS_ETCHEDFRAME, panel.left, panel.top, panel.width, panel.height);

    // The photograph at this screen's density, drawn from the one at least that large.
    const int width = Scaled(PictureWidth);
    const int height = Scaled(PictureHeight);
    const int density = DensityFor(static_cast<double>(Dpi()) / USER_DEFAULT_SCREEN_DPI);
    sidePicture_ = BitmapOf(Resized(JpegPicture(density == 2 ? GLIMMERTAIL_SIDE_PICTURE_JPEG_2X
                                                             : GLIMMERTAIL_SIDE_PICTURE_JPEG),
                                    width, height));
    HWND picture = AddControl(L"STATIC", L"", SS_BITMAP, panel.left + PictureLeft,
                              panel.top + PictureTop, PictureWidth, PictureHeight);
    if (sidePicture_ != nullptr) {
        ::SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(sidePicture_));
    }

    for (const PanelLine& line : layout_.lines) {
        AddLine(line);
    }
    AddControl(L"BUTTON", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, layout_.okButton.x,
               layout_.okButton.y, ButtonWidth, ButtonHeight, IDOK);
}

void ClassicDialog::AddLine(const PanelLine& line) {
    HWND label = AddLabel(line.text, layout_.panel.left + line.x, layout_.panel.top + line.y);
    // The boxes were laid out for a narrow bitmap face; the face the system puts in its place can
    // make a long line wider than the panel. Such a line is condensed until it fits, not cut off.
    const int room = Scaled(layout_.panel.width - PanelFrame - line.x);
    const int natural = TextWidth(label, line.text);
    if (natural <= room || natural <= 0) {
        return;
    }
    LOGFONTW face{};
    ::GetObjectW(Font(), sizeof(face), &face);
    TEXTMETRICW metrics{};
    HDC dc = ::GetDC(label);
    HGDIOBJ replaced = ::SelectObject(dc, Font());
    ::GetTextMetricsW(dc, &metrics);
    ::SelectObject(dc, replaced);
    ::ReleaseDC(label, dc);
    for (int stretch = 100 * room / natural; stretch >= NarrowestStretch; --stretch) {
        face.lfWidth = std::max<LONG>(1, metrics.tmAveCharWidth * stretch / 100);
        HFONT narrow = ::CreateFontIndirectW(&face);
        ::SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(narrow), FALSE);
        narrowFonts_.push_back(narrow);
        const int width = TextWidth(label, line.text);
        RECT bounds{};
        ::GetWindowRect(label, &bounds);
        ::SetWindowPos(label, nullptr, 0, 0, width, bounds.bottom - bounds.top,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (width <= room) {
            return;
        }
    }
}

bool ClassicDialog::Handle(UINT message, WPARAM wParam, LPARAM, INT_PTR& result) {
    switch (message) {
        case WM_CTLCOLORDLG:
            result = reinterpret_cast<INT_PTR>(maroon_);
            return true;
        case WM_CTLCOLORSTATIC: {
            auto* dc = reinterpret_cast<HDC>(wParam);
            ::SetTextColor(dc, RGB(255, 255, 255));
            ::SetBkColor(dc, Maroon);
            result = reinterpret_cast<INT_PTR>(maroon_);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace glimmertail
