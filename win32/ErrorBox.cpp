#include "win32/ErrorBox.h"

#include "win32/ShownText.h"

namespace glimmertail {

void ShowErrorBox(HWND owner, const std::string& message) {
    ::MessageBoxW(owner, ShownText(message).c_str(), L"Glimmertail", MB_OK | MB_ICONERROR);
}

}  // namespace glimmertail
