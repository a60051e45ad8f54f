#pragma once

#include <windows.h>

#include <string>

#include "presentation/NamePromptAnswer.h"
#include "win32/ModalDialog.h"

namespace glimmertail {

// Asks for the player's name at start-up, the last player's offered whole and selected. What the
// player types is held to MaxNameLength characters, never half of one. What its answer means is
// GivenName's rule.
class NamePrompt final : public ModalDialog {
  public:
    explicit NamePrompt(std::string offered);

    // How the prompt closed and what its entry held then.
    const NamePromptAnswer& Answer() const { return answer_; }

  protected:
    void Build() override;
    bool Handle(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;
    void Closing(INT_PTR button) override;

  private:
    void HoldEntryToLength();

    std::string offered_;
    NamePromptAnswer answer_;
    HWND entry_ = nullptr;
    bool holding_ = false;
};

// Shows the prompt and tells how it closed.
NamePromptAnswer AskPlayerName(const std::string& offered);

}  // namespace glimmertail
