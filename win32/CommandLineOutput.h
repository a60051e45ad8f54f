#pragma once

#include <string>

namespace glimmertail {

// Tells the player what the command line asked for (the help, the version) or what was wrong with
// it: on the terminal the program was started from, or into the file or pipe its output goes to;
// in a message box when it has neither, as when started from the desktop.
void ShowCommandLineMessage(const std::string& message, bool isError);

}  // namespace glimmertail
