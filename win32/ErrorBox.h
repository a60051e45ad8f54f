#pragma once

#include <windows.h>

#include <string>

namespace glimmertail {

// Tells the player something went wrong, such as a failed save, in the standard error box, as
// plain text; returns once it is closed.
void ShowErrorBox(HWND owner, const std::string& message);

}  // namespace glimmertail
