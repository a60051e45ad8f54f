#include "win32/NamePrompt.h"

#include <utility>

#include "presentation/NameText.h"
#include "win32/ShownText.h"

namespace glimmertail {
namespace {

enum Layout {
    ClientWidth = 300,
    ClientHeight = 100,
    Margin = 12,
    EntryTop = 32,
    EntryHeight = 21,
    ButtonTop = 64,
    ButtonWidth = 75,
    ButtonHeight = 25,
    ButtonGap = 6,
    EntryId = 100,
};

std::wstring Wide(const std::u16string& text) {
    return std::wstring(text.begin(), text.end());
}

// The prompt closed because the program is to end: the session, an installer or Task Manager.
constexpr INT_PTR EndingButton = IDABORT;

std::u16string EntryText(HWND entry) {
    const int length = ::GetWindowTextLengthW(entry);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(entry, text.data(), length + 1)));
    return std::u16string(text.begin(), text.end());
}

}  // namespace

NamePrompt::NamePrompt(std::string offered)
    : ModalDialog(ShownText(NamePromptCaption), ClientWidth, ClientHeight, Icon::Candle),
      offered_(std::move(offered)) {}

void NamePrompt::Build() {
    AddLabel(ShownText(NamePromptLabel), Margin, Margin);
    // The first control that takes the focus: the dialog selects its text as it gets it.
    holding_ = true;  // the offered name is shown whole, as it was saved
    entry_ = AddControl(L"EDIT", Wide(ShownName(offered_)), ES_AUTOHSCROLL | WS_TABSTOP, Margin,
                        EntryTop, ClientWidth - 2 * Margin, EntryHeight, EntryId, WS_EX_CLIENTEDGE);
    holding_ = false;
    // The entry's own limit counts UTF-16 units; the length is held in characters below.
    ::SendMessageW(entry_, EM_SETLIMITTEXT, 0x7FFFFFFE, 0);
    const int cancelLeft = ClientWidth - Margin - ButtonWidth;
    const int okLeft = cancelLeft - ButtonGap - ButtonWidth;
    AddControl(L"BUTTON", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, okLeft, ButtonTop, ButtonWidth,
               ButtonHeight, IDOK);
    AddControl(L"BUTTON", L"Cancel", BS_PUSHBUTTON | WS_TABSTOP, cancelLeft, ButtonTop, ButtonWidth,
               ButtonHeight, IDCANCEL);
}

bool NamePrompt::Handle(UINT message, WPARAM wParam, LPARAM, INT_PTR&) {
    switch (message) {
        case WM_COMMAND:
            if (LOWORD(wParam) == EntryId && HIWORD(wParam) == EN_CHANGE) {
                HoldEntryToLength();
            }
            return false;
        case WM_SYSCOMMAND:
            // The player's own close (the close box, Alt+F4, the task bar's Close) is Cancel.
            if ((wParam & 0xFFF0) == SC_CLOSE) {
                Close(IDCANCEL);
                return true;
            }
            return false;
        case WM_CLOSE:
            // Not the player's: the Restart Manager closing a program that is still up after
            // WM_ENDSESSION, or Task Manager. Either way the program is meant to end.
            Close(EndingButton);
            return true;
        case WM_ENDSESSION:
            // A sign-out, a shutdown, or an installer closing the program (ENDSESSION_CLOSEAPP):
            // the program ends before any game, and the session may end as soon as this returns.
            if (wParam != FALSE) {
                Close(EndingButton);
            }
            return false;
        default:
            return false;
    }
}

void NamePrompt::HoldEntryToLength() {
    if (holding_) {
        return;
    }
    std::u16string text = EntryText(entry_);
    DWORD selectionEnd = 0;
    ::SendMessageW(entry_, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&selectionEnd));
    std::size_t cursor = selectionEnd;
    const std::size_t before = text.size();
    HoldToNameLength(text, cursor);
    if (text.size() == before) {
        return;
    }
    holding_ = true;
    ::SetWindowTextW(entry_, Wide(text).c_str());
    ::SendMessageW(entry_, EM_SETSEL, cursor, cursor);
    holding_ = false;
}

void NamePrompt::Closing(INT_PTR button) {
    const PromptClose close = button == IDOK           ? PromptClose::Ok
                              : button == EndingButton ? PromptClose::Interrupted
                                                       : PromptClose::Cancel;
    answer_ = {close, EntryText(entry_)};
}

NamePromptAnswer AskPlayerName(const std::string& offered) {
    NamePrompt prompt(offered);
    prompt.Show(nullptr);
    return prompt.Answer();
}

}  // namespace glimmertail
