#pragma once

#include <QString>

#include <string>

namespace glimmertail {

// How a player's name reads on screen, as a QString (see presentation/NameText.h: UTF-8, or
// Windows-1252 when the bytes are not UTF-8). The bytes are never changed.
QString NameAsShown(const std::string& bytes);

}  // namespace glimmertail
