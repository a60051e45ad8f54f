#pragma once

#include <windows.h>

#include <string>

#include "win32/ModalDialog.h"

namespace glimmertail {

// Asks for the player's name at start-up, the last player's offered and selected. At most
// MaxNameLength characters, never half of one. Cancel, Escape and the close box keep the name
// offered.
class NamePrompt final : public ModalDialog {
  public:
    explicit NamePrompt(std::string offered);

    // The name given: the offered name's own bytes while its text is unchanged, so a name saved
    // in another encoding comes back exactly; a typed name in UTF-8.
    const std::string& Answer() const { return answer_; }

  protected:
    void Build() override;
    bool Handle(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;
    void Closing(INT_PTR button) override;

  private:
    void HoldEntryToLength();

    std::string offered_;
    std::string answer_;
    HWND entry_ = nullptr;
    bool holding_ = false;
};

// Shows the prompt and returns the name given, or the name offered when cancelled.
std::string AskPlayerName(const std::string& offered);

}  // namespace glimmertail
