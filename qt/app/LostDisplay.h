#pragma once

namespace glimmertail {

// Qt's Wayland platform ends the program with _exit() when the compositor goes away (it ended,
// it crashed, the session is over), skipping the exit hooks; all it does first is say so in a
// warning. From this call on, that warning runs the last save (see SaveAtProcessExit.h) before
// the program ends. Call it once the display is open.
void SaveWhenTheDisplayIsLost();

}  // namespace glimmertail
