#pragma once

#include <windows.h>

#include <vector>

#include "presentation/DialogDesigns.h"
#include "win32/ModalDialog.h"

namespace glimmertail {

// The look the About and Help boxes share: maroon, an etched panel with the candle picture at its
// top left, white one-line texts on the panel, and an OK button that closes the box.
class ClassicDialog : public ModalDialog {
  public:
    ~ClassicDialog() override;

  protected:
    explicit ClassicDialog(const ClassicBoxDesign& design);

    void Build() override;
    bool Handle(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

  private:
    void AddLine(const PanelLine& line);
    void Release();

    const ClassicBoxDesign& design_;
    HBRUSH maroon_ = nullptr;
    HBITMAP sidePicture_ = nullptr;
    std::vector<HFONT> narrowFonts_;
};

}  // namespace glimmertail
