#pragma once

#include <QKeyEvent>

#include <optional>

#include "session/Command.h"

namespace glimmertail {

// The game's command for a pressed key, or nothing for a key the game does not use.
std::optional<Command> CommandForKey(const QKeyEvent& event);

}  // namespace glimmertail
