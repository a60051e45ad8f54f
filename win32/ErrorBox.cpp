#include "win32/ErrorBox.h"

#include "frontend/NameText.h"

namespace glimmertail {

void ShowErrorBox(HWND owner, const std::string& message) {
    // The game's messages are UTF-8; ShownName reads them as the game reads every text it shows.
    const std::u16string text = ShownName(message);
    ::MessageBoxW(owner, std::wstring(text.begin(), text.end()).c_str(), L"Glimmertail",
                  MB_OK | MB_ICONERROR);
}

}  // namespace glimmertail
