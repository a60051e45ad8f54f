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
    if (message == WM_COMMAND && LOWORD(wParam) == EntryId && HIWORD(wParam) == EN_CHANGE) {
        HoldEntryToLength();
    }
    return false;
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
    answer_ = {button == IDOK ? PromptClose::Ok : PromptClose::Cancel, EntryText(entry_)};
}

NamePromptAnswer AskPlayerName(const std::string& offered) {
    NamePrompt prompt(offered);
    prompt.Show(nullptr);
    return prompt.Answer();
}

}  // namespace glimmertail
