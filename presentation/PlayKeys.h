#pragma once

#include <optional>

#include "session/Command.h"

namespace glimmertail {

// The keys the game listens to, by what they are rather than by any desktop's key codes: each
// front-end says which of its keys is which, and the game decides here what each one does.
enum class PlayKey { Pause, Left, Up, Right, Down, F2, Plus, Minus };

// What a key does in play.
Command CommandForKey(PlayKey key);

// The characters that act as the speed keys when typed: some layouts have no key that is plus
// or minus as such (French puts "-" on the 6 key, Swiss German "+" on Shift+1), but every layout
// can type both. Nothing for any other character.
std::optional<PlayKey> SpeedKeyTyped(char32_t character);

}  // namespace glimmertail
