#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "frontend/FieldGeometry.h"
#include "win32/ModalDialog.h"

namespace glimmertail {

// The look the About and Help boxes share: maroon, an etched panel with the candle picture at its
// top left, white one-line texts on the panel, and an OK button that closes the box.
class ClassicDialog : public ModalDialog {
  public:
    ~ClassicDialog() override;

  protected:
    // One line of text, shown exactly as given, trailing blanks and all; placed on the panel.
    struct PanelLine {
        int x;
        int y;
        std::wstring text;
    };

    struct Layout {
        std::wstring caption;
        int clientWidth;
        int clientHeight;
        PixelRect panel;
        POINT okButton;  // on the dialog, not the panel
        std::vector<PanelLine> lines;
        Icon icon;
    };

    explicit ClassicDialog(Layout layout);

    void Build() override;
    bool Handle(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

  private:
    void AddLine(const PanelLine& line);
    void Release();

    Layout layout_;
    HBRUSH maroon_ = nullptr;
    HBITMAP sidePicture_ = nullptr;
    std::vector<HFONT> narrowFonts_;
};

}  // namespace glimmertail
