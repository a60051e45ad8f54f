#pragma once

#include <windows.h>

#include <optional>

#include "session/Command.h"

namespace glimmertail {

// The play command for a key as WM_KEYDOWN gives it, by virtual-key code; none for other keys.
// Shift, Ctrl and Alt make no difference.
std::optional<Command> CommandForKey(WPARAM virtualKey);

}  // namespace glimmertail
