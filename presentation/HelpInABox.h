#pragma once

#include <string>
#include <string_view>

namespace glimmertail {

// The command line's help, or a mistake followed by the help, laid out for a message box rather
// than a terminal. A box draws in a proportional face and wraps long lines itself, so the
// terminal's columns of spaces line nothing up there: each option becomes one bulleted paragraph,
// "• option: what it does", its text joined from the lines it was wrapped over. Lines that are
// not options stay as they are.
std::string HelpInABox(std::string_view terminalText);

}  // namespace glimmertail
