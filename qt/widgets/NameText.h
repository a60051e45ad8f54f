#pragma once

#include <QString>

#include <string>

namespace glimmertail {

// How a player's name reads on screen. A name is kept as the bytes it came in, and those are shown
// as UTF-8, or, when they are not valid UTF-8, as Windows-1252: the code page of score files
// brought over from Windows (the bytes 4A FC 72 67 65 6E read "Jürgen"). The bytes are never
// changed.
QString NameAsShown(const std::string& bytes);

}  // namespace glimmertail
