#pragma once

#include <string>
#include <vector>

#include "presentation/CommandLine.h"

namespace glimmertail {

// Reads the command line (program name first; see presentation/CommandLine.h) and prints the help,
// the version or the mistake. Qt's own options (-platform, -display, -style, ...) are let through
// for QApplication to take.
CommandLine ReadCommandLine(const std::vector<std::string>& arguments);

// The program's arguments as the bytes they came in: a path is bytes, and one that is not text
// in the locale's encoding still names its own file.
std::vector<std::string> ArgumentBytes(int argc, char* argv[]);

}  // namespace glimmertail
