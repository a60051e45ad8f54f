/*
 * Shows the game's messages in a modal message box under the game's caption, converting each
 * string through ShownText before handing it to Windows.
 */
#include "win32/ErrorBox.h"

#include "presentation/DialogDesigns.h"
#include "win32/ShownText.h"

namespace glimmertail {

void ShowMessageBox(HWND owner, MessageKind kind, const std::string& message) {
    // Any kind but News, not only Error, gets the error icon.
    const UINT icon = kind == MessageKind::News ? MB_ICONINFORMATION : MB_ICONERROR;
    ::MessageBoxW(owner, ShownText(message).c_str(), ShownText(MessageBoxCaption).c_str(),
                  MB_OK | icon);
}

void ShowErrorBox(HWND owner, const std::string& message) {
    ShowMessageBox(owner, MessageKind::Error, message);
}

}  // namespace glimmertail
