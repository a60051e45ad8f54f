#pragma once

#include <windows.h>

#include <string>

namespace glimmertail {

// A modal dialog laid out in pixels as designed, at 96 dots per inch, and scaled to the density
// of the screen it opens on. Windows' own dialog manager runs it, so Enter presses the default
// button, Escape cancels and Tab moves between the controls. It closes with OK, Cancel, Escape
// or its close box, and runs a message loop of its own while it is up, as modal dialogs do:
// the game's ticks and paints go on behind it.
class ModalDialog {
  public:
    ModalDialog(const ModalDialog&) = delete;
    ModalDialog& operator=(const ModalDialog&) = delete;

    // Shows the dialog centred on the screen, over the owner, and returns IDOK or IDCANCEL once
    // it has closed.
    INT_PTR Show(HWND owner);
    // The dialog while it is up, or null.
    HWND Window() const { return window_; }

  protected:
    // With the candle in its caption, or a plain dialog frame with none.
    enum class Icon { Candle, None };
    ModalDialog(std::wstring caption, int clientWidth, int clientHeight, Icon icon);
    virtual ~ModalDialog();

    // Makes the controls; the font and the density are known by then.
    virtual void Build() = 0;
    // The dialog's own handling of a message; false leaves it to the dialog manager.
    virtual bool Handle(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result);
    // Called as the dialog closes with the given button, before its controls go.
    virtual void Closing(INT_PTR /*button*/) {}

    // Closes the dialog as if with the given button.
    void Close(INT_PTR button);
    // A length as designed, at this screen's density.
    int Scaled(int designed) const;
    // A control at a place and size as designed; the dialog's font unless told otherwise.
    HWND AddControl(const wchar_t* windowClass, const std::wstring& text, DWORD style, int x, int y,
                    int width, int height, int id = 0, DWORD extendedStyle = 0);
    // A one-line plain-text label at a place as designed, as wide as its text.
    HWND AddLabel(const std::wstring& text, int x, int y);
    // The width a label of the text takes in the control's font, with its last letter's ink, in
    // pixels of this screen.
    int TextWidth(HWND control, const std::wstring& text) const;
    HFONT Font() const { return font_; }
    UINT Dpi() const { return dpi_; }

  private:
    static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Open(HWND window);

    DWORD ExtendedStyle() const;

    std::wstring caption_;
    int clientWidth_;
    int clientHeight_;
    Icon icon_;
    HWND window_ = nullptr;
    HFONT font_ = nullptr;
    HICON captionIcon_ = nullptr;
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
};

// The dialogs' face: the TrueType successor of the classic "MS Sans Serif", with its metrics.
inline constexpr wchar_t ClassicFaceName[] = L"Microsoft Sans Serif";

// The dialogs' font as designed, 11 pixels high at 96 dots per inch, in ClassicFaceName, with a
// character set the face has: the system's when it has that, else a Western one.
HFONT ClassicFont(UINT dpi);

}  // namespace glimmertail
