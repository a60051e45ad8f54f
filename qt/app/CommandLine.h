#pragma once

#include <QStringList>

#include "presentation/CommandLine.h"

namespace glimmertail {

// Reads the command line (program name first; see presentation/CommandLine.h) and prints the help,
// the version or the mistake. Qt's own options (-platform, -display, -style, ...) are let through
// for QApplication to take.
CommandLine ReadCommandLine(const QStringList& arguments);

}  // namespace glimmertail
