/*
 * Turns key-downs into play commands by virtual-key code; the character message that follows is
 * swallowed when its key-down gave a command, or else read for a typed speed key.
 */
#include "win32/KeyCommands.h"

namespace glimmertail {

std::optional<PlayKey> PlayKeyOf(WPARAM virtualKey) {
    switch (virtualKey) {
        case VK_PAUSE:
            return PlayKey::Pause;
        case VK_LEFT:
            return PlayKey::Left;
        case VK_UP:
            return PlayKey::Up;
        case VK_RIGHT:
            return PlayKey::Right;
        case VK_DOWN:
            return PlayKey::Down;
        case VK_F2:
            return PlayKey::F2;
        // The keypad's plus and the plus/equals key, shifted or not.
        case VK_ADD:
        case VK_OEM_PLUS:
            return PlayKey::Plus;
        case VK_SUBTRACT:
        case VK_OEM_MINUS:
            return PlayKey::Minus;
        default:
            return std::nullopt;
    }
}

std::optional<Command> KeyPresses::KeyDown(WPARAM virtualKey) {
    const std::optional<PlayKey> key = PlayKeyOf(virtualKey);
    // Any key without a command clears this, so that key's character is never swallowed.
    characterTaken_ = key.has_value();
    if (!key) {
        return std::nullopt;
    }
    return CommandForKey(*key);
}

TypedCharacter KeyPresses::Character(WPARAM character) {
    // Shift and plus/equals give Plus at the key-down, then a "+" character; taking it without a
    // command keeps that one press.
    if (characterTaken_) {
        characterTaken_ = false;
        return {std::nullopt, true};
    }
    if (const std::optional<PlayKey> key = SpeedKeyTyped(static_cast<char32_t>(character))) {
        return {CommandForKey(*key), true};
    }
    return {};
}

}  // namespace glimmertail
