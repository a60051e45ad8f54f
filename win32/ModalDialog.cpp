#include "win32/ModalDialog.h"

#include <utility>
#include <vector>

#include "win32/CandleIcon.h"
#include "win32/StartingScreen.h"

namespace glimmertail {
namespace {

constexpr DWORD DialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

// A dialog template with no controls, no menu and the system's dialog class: the controls are
// made in pixels once the dialog knows its screen.
std::vector<WORD> EmptyTemplate(DWORD extendedStyle) {
    std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD) + 3, 0);
    auto* dialog = reinterpret_cast<DLGTEMPLATE*>(words.data());
    dialog->style = DialogStyle;
    dialog->dwExtendedStyle = extendedStyle;
    // After the header: no menu, the standard class, an empty caption (all zero words).
    return words;
}

// The work area of the screen the window is on, or of the main screen.
RECT WorkAreaFor(HWND window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    ::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    return monitor.rcWork;
}

int CALLBACK NoteCharset(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM found) {
    reinterpret_cast<std::vector<BYTE>*>(found)->push_back(font->lfCharSet);
    return 1;
}

// The character sets a face is installed with, as Windows lists them; none when it is not there.
std::vector<BYTE> FaceCharsets(const wchar_t* face) {
    std::vector<BYTE> charsets;
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;  // every character set the face has
    ::lstrcpynW(wanted.lfFaceName, face, LF_FACESIZE);
    HDC screen = ::GetDC(nullptr);
    if (screen != nullptr) {
        ::EnumFontFamiliesExW(screen, &wanted, &NoteCharset, reinterpret_cast<LPARAM>(&charsets),
                              0);
        ::ReleaseDC(nullptr, screen);
    }
    return charsets;
}

BYTE ClassicCharset() {
    // DEFAULT_CHARSET stands for the system's character set, and where the face lacks that (any
    // Japanese, Chinese or Korean system) the font mapper picks another face that has it. So the
    // system's set is asked for only where the face has it, and otherwise one the face has; names
    // in other scripts still come from the fonts Windows links to the face.
    const std::vector<BYTE> charsets = FaceCharsets(ClassicFaceName);
    if (charsets.empty()) {
        return DEFAULT_CHARSET;  // not installed: the font mapper's choice it is
    }
    CHARSETINFO system{};
    if (::TranslateCharsetInfo(reinterpret_cast<DWORD*>(static_cast<UINT_PTR>(::GetACP())), &system,
                               TCI_SRCCODEPAGE) != 0) {
        for (BYTE charset : charsets) {
            if (charset == system.ciCharset) {
                return charset;
            }
        }
    }
    for (BYTE charset : charsets) {
        if (charset == ANSI_CHARSET) {
            return charset;
        }
    }
    return charsets.front();
}

}  // namespace

HFONT ClassicFont(UINT dpi) {
    // The TrueType face with the classic face's metrics. The classic name is a bitmap font on
    // Windows: fixed sizes only, no condensing, the system's code page only and no font linking,
    // so names in other scripts would show as boxes.
    return ::CreateFontW(-::MulDiv(11, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI), 0, 0, 0,
                         FW_NORMAL, FALSE, FALSE, FALSE, ClassicCharset(), OUT_TT_PRECIS,
                         CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_SWISS,
                         ClassicFaceName);
}

ModalDialog::ModalDialog(std::wstring caption, int clientWidth, int clientHeight, Icon icon)
    : caption_(std::move(caption)),
      clientWidth_(clientWidth),
      clientHeight_(clientHeight),
      icon_(icon) {}

ModalDialog::~ModalDialog() {
    if (font_ != nullptr) {
        ::DeleteObject(font_);
    }
    if (captionIcon_ != nullptr) {
        ::DestroyIcon(captionIcon_);
    }
}

DWORD ModalDialog::ExtendedStyle() const {
    // A modal frame leaves no room for an icon in the caption.
    return icon_ == Icon::None ? WS_EX_DLGMODALFRAME : 0;
}

INT_PTR ModalDialog::Show(HWND owner) {
    const std::vector<WORD> dialog = EmptyTemplate(ExtendedStyle());
    const INT_PTR button = ::DialogBoxIndirectParamW(
        ::GetModuleHandleW(nullptr), reinterpret_cast<const DLGTEMPLATE*>(dialog.data()), owner,
        &ModalDialog::Procedure, reinterpret_cast<LPARAM>(this));
    return button == IDOK ? IDOK : IDCANCEL;
}

int ModalDialog::Scaled(int designed) const {
    return ::MulDiv(designed, static_cast<int>(dpi_), USER_DEFAULT_SCREEN_DPI);
}

HWND ModalDialog::AddControl(const wchar_t* windowClass, const std::wstring& text, DWORD style,
                             int x, int y, int width, int height, int id, DWORD extendedStyle) {
    HWND control = ::CreateWindowExW(
        extendedStyle, windowClass, text.c_str(), WS_CHILD | WS_VISIBLE | style, Scaled(x),
        Scaled(y), Scaled(width), Scaled(height), window_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleW(nullptr), nullptr);
    ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    return control;
}

HWND ModalDialog::AddLabel(const std::wstring& text, int x, int y) {
    // One line each, never wrapped: a line one pixel too narrow would otherwise carry its last
    // letter onto a second line, out of sight below the label.
    HWND label = AddControl(L"STATIC", text, SS_LEFTNOWORDWRAP | SS_NOPREFIX, x, y, 0, 0);
    TEXTMETRICW metrics{};
    HDC dc = ::GetDC(label);
    HGDIOBJ replaced = ::SelectObject(dc, font_);
    ::GetTextMetricsW(dc, &metrics);
    ::SelectObject(dc, replaced);
    ::ReleaseDC(label, dc);
    ::SetWindowPos(label, nullptr, 0, 0, TextWidth(label, text), metrics.tmHeight,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return label;
}

int ModalDialog::TextWidth(HWND control, const std::wstring& text) const {
    HDC dc = ::GetDC(control);
    if (dc == nullptr) {
        return 0;
    }
    HGDIOBJ replaced =
        ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0)));
    // Measured as the label draws it, and with the ink that the last letter may put past its
    // advance (a TrueType glyph's negative C width): the sum of the advances alone can leave
    // the last pixel column of ")" or "." outside the label.
    RECT drawn{};
    int width = 0;
    if (::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &drawn,
                    DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS) != 0) {
        width = drawn.right - drawn.left;
    } else {
        SIZE size{};
        ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        width = size.cx;
    }
    ABC last{};
    if (!text.empty() && ::GetCharABCWidthsW(dc, text.back(), text.back(), &last) != 0 &&
        last.abcC < 0) {
        width -= last.abcC;
    }
    ::SelectObject(dc, replaced);
    ::ReleaseDC(control, dc);
    return width;
}

bool ModalDialog::Handle(UINT, WPARAM, LPARAM, INT_PTR&) {
    return false;
}

void ModalDialog::Open(HWND window) {
    window_ = window;
    if (::GetWindow(window, GW_OWNER) == nullptr) {
        // With no window to open over (the name prompt, before the game's window is made), it
        // opens on the monitor the game's window will take, at that monitor's density. Still
        // hidden, it goes there first, so that its density is that monitor's.
        const RECT work = StartingWorkArea();
        ::SetWindowPos(window, nullptr, work.left, work.top, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    dpi_ = ::GetDpiForWindow(window);
    if (font_ != nullptr) {
        ::DeleteObject(font_);
    }
    font_ = ClassicFont(dpi_);
    ::SetWindowTextW(window, caption_.c_str());
    if (icon_ == Icon::Candle) {
        if (captionIcon_ != nullptr) {
            ::DestroyIcon(captionIcon_);
        }
        captionIcon_ = CandleIcon(::GetSystemMetricsForDpi(SM_CXSMICON, dpi_));
        ::SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(captionIcon_));
    }
    Build();

    RECT frame{0, 0, Scaled(clientWidth_), Scaled(clientHeight_)};
    ::AdjustWindowRectExForDpi(&frame, DialogStyle, FALSE, ExtendedStyle(), dpi_);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    HWND owner = ::GetWindow(window, GW_OWNER);
    const RECT work = WorkAreaFor(owner != nullptr ? owner : window);
    ::SetWindowPos(window, nullptr, work.left + (work.right - work.left - width) / 2,
                   work.top + (work.bottom - work.top - height) / 2, width, height,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

void ModalDialog::Close(INT_PTR button) {
    Closing(button);
    ::EndDialog(window_, button);
}

INT_PTR CALLBACK ModalDialog::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        ::SetWindowLongPtrW(window, DWLP_USER, lParam);
        reinterpret_cast<ModalDialog*>(lParam)->Open(window);
        return TRUE;  // focus on the first control that takes it
    }
    auto* dialog = reinterpret_cast<ModalDialog*>(::GetWindowLongPtrW(window, DWLP_USER));
    if (dialog == nullptr) {
        return FALSE;
    }
    INT_PTR result = 0;
    if (dialog->Handle(message, wParam, lParam, result)) {
        return result;
    }
    switch (message) {
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                dialog->Close(LOWORD(wParam));
                return TRUE;
            }
            return FALSE;
        case WM_CLOSE:
            dialog->Close(IDCANCEL);
            return TRUE;
        case WM_DESTROY:
            dialog->window_ = nullptr;
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace glimmertail
