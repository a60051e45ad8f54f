/*
 * Maps the desktop-neutral play keys to session commands, and a typed plus or minus to the speed
 * keys, so layouts lacking those keys still reach Faster and Slower.
 */
#include "presentation/PlayKeys.h"

namespace glimmertail {

Command CommandForKey(PlayKey key) {
    switch (key) {
        case PlayKey::Pause:
            return Command::TogglePause;
        case PlayKey::Left:
            return Command::SteerLeft;
        case PlayKey::Up:
            return Command::SteerUp;
        case PlayKey::Right:
            return Command::SteerRight;
        case PlayKey::Down:
            return Command::SteerDown;
        case PlayKey::F2:
            return Command::NewGame;
        case PlayKey::Plus:
            return Command::Faster;
        case PlayKey::Minus:
            return Command::Slower;
    }
    // Only a PlayKey value outside the named ones can get here, and it toggles pause.
    return Command::TogglePause;  // not reached: every key is named above
}

std::optional<PlayKey> SpeedKeyTyped(char32_t character) {
    switch (character) {
        case U'+':
            return PlayKey::Plus;
        case U'-':
            return PlayKey::Minus;
        // Any other character, '=' or a keypad digit included, gives nothing.
        default:
            return std::nullopt;
    }
}

}  // namespace glimmertail
