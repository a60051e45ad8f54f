#pragma once

#include <windows.h>

#include <string>

#include "session/FrontEnd.h"

namespace glimmertail {

// Tells the player something in the standard message box, as plain text, with the icon of its
// kind: the error icon for an error, the information icon for news; returns once it is closed.
void ShowMessageBox(HWND owner, MessageKind kind, const std::string& message);
// The same for something that went wrong, such as a failed save.
void ShowErrorBox(HWND owner, const std::string& message);

}  // namespace glimmertail
