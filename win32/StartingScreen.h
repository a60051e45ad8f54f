#pragma once

#include <windows.h>

namespace glimmertail {

// The work area of the monitor the player started the game on: the one under the mouse, which
// has just clicked the shortcut or the Start menu, or the primary one when there is no mouse.
// The name prompt and the game's window both open there.
RECT StartingWorkArea();

}  // namespace glimmertail
