/*
 * Builds and paints the maroon About and Help boxes from a ClassicBoxDesign. Build creates the
 * brush, the etched panel, the density-matched side picture, the text lines and the OK button.
 * AddLine condenses any line too wide for the panel. Handle answers the colour messages with the
 * maroon brush. Release frees every GDI object and runs both before a rebuild and on destruction.
 */
#include "win32/ClassicDialog.h"

#include "win32/DesignColour.h"

#include <algorithm>
#include <string>

#include "presentation/FieldGeometry.h"
#include "win32/Picture.h"
#include "win32/ResourcePictures.h"
#include "win32/Resources.h"
#include "win32/ShownText.h"

namespace glimmertail {
namespace {

constexpr int PanelFrame = 2;  // the etched frame's two lines, inside the panel's edge

}  // namespace

ClassicDialog::ClassicDialog(const ClassicBoxDesign& design)
    : ModalDialog(ShownText(design.caption), design.clientWidth, design.clientHeight,
                  design.candleIcon ? Icon::Candle : Icon::None),
      design_(design) {}

// Frees the brush, the picture and the condensed fonts still held.
ClassicDialog::~ClassicDialog() {
    Release();
}

// Each handle is nulled after deletion, so calling this twice frees nothing twice.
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
    // Build can run again, for example after a DPI change, so the previous objects are freed
    // first.
    Release();
    maroon_ = ::CreateSolidBrush(ToColorRef(ClassicBoxColour));
    const DesignRect& panel = design_.panel;
    AddControl(L"STATIC", L"", SS_ETCHEDFRAME, panel.left, panel.top, panel.width, panel.height);

    // The photograph at this screen's density, drawn from the one at least that large.
    const int width = Scaled(SidePicture.width);
    const int height = Scaled(SidePicture.height);
    // The screen's scale relative to 96 DPI picks the photograph variant. For example, 144 DPI
    // gives 1.5.
    const int density = DensityFor(static_cast<double>(Dpi()) / USER_DEFAULT_SCREEN_DPI);
    sidePicture_ = BitmapOf(
        Resized(JpegPicture(AtDensity(GLIMMERTAIL_SIDE_PICTURE_JPEG, density)), width, height));
    HWND picture = AddControl(L"STATIC", L"", SS_BITMAP, panel.left + SidePicture.left,
                              panel.top + SidePicture.top, SidePicture.width, SidePicture.height);
    // If the bitmap could not be made, the frame stays empty rather than failing the dialog.
    if (sidePicture_ != nullptr) {
        ::SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(sidePicture_));
    }

    for (const PanelLine& line : design_.lines) {
        AddLine(line);
    }
    AddControl(L"BUTTON", ShownText(OkButtonText), BS_DEFPUSHBUTTON | WS_TABSTOP,
               design_.okButton.x, design_.okButton.y, ButtonWidth, ButtonHeight, IDOK);
}

void ClassicDialog::AddLine(const PanelLine& line) {
    const std::wstring text = ShownText(line.text);
    HWND label = AddLabel(text, design_.panel.left + line.at.x, design_.panel.top + line.at.y);
    // A line too wide for the panel is condensed until it fits (NarrowestStretch).
    const int room = Scaled(design_.panel.width - PanelFrame - line.at.x);
    const int natural = TextWidth(label, text);
    // A line that fits is left alone. A zero width also returns early, which keeps the division
    // below from running with zero.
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
    // Starts at the ratio that should fit and narrows one percent at a time. For example, room 200
    // and natural 250 start at 80 percent.
    for (int stretch = 100 * room / natural; stretch >= NarrowestStretch; --stretch) {
        // A width of zero would ask for the font's default width, so at least 1 is kept.
        face.lfWidth = std::max<LONG>(1, metrics.tmAveCharWidth * stretch / 100);
        HFONT narrow = ::CreateFontIndirectW(&face);
        ::SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(narrow), FALSE);
        // Each font is kept, because the label may still be using it, and all are deleted in
        // Release.
        narrowFonts_.push_back(narrow);
        const int width = TextWidth(label, text);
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
            // The maroon brush paints the dialog's background.
            result = reinterpret_cast<INT_PTR>(maroon_);
            return true;
        case WM_CTLCOLORSTATIC: {
            // Static controls get the text colour on a matching background, so labels show no
            // lighter box around their text.
            auto* dc = reinterpret_cast<HDC>(wParam);
            ::SetTextColor(dc, ToColorRef(ClassicTextColour));
            ::SetBkColor(dc, ToColorRef(ClassicBoxColour));
            result = reinterpret_cast<INT_PTR>(maroon_);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace glimmertail
