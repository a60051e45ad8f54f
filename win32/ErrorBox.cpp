#include "win32/ErrorBox.h"

#include "presentation/DialogDesigns.h"
#include "win32/ShownText.h"

namespace glimmertail {

void ShowErrorBox(HWND owner, const std::string& message) {
    ::MessageBoxW(owner, ShownText(message).c_str(), ShownText(MessageBoxCaption).c_str(),
                  MB_OK | MB_ICONERROR);
}

}  // namespace glimmertail
