#pragma once

#include <QKeyEvent>

#include <optional>

#include "presentation/PlayKeys.h"

namespace glimmertail {

// Which of the game's keys was pressed, or nothing for a key the game does not use. Qt names a
// printable key by the character the layout gives it, so a French 6 key is already the minus.
std::optional<PlayKey> PlayKeyOf(const QKeyEvent& event);

}  // namespace glimmertail
