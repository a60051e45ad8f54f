#include "win32/KeyCommands.h"

namespace glimmertail {

std::optional<Command> CommandForKey(WPARAM virtualKey) {
    switch (virtualKey) {
        case VK_PAUSE:
            return Command::TogglePause;
        case VK_LEFT:
            return Command::SteerLeft;
        case VK_UP:
            return Command::SteerUp;
        case VK_RIGHT:
            return Command::SteerRight;
        case VK_DOWN:
            return Command::SteerDown;
        case VK_F2:
            return Command::NewGame;
        // The keypad's plus and the plus/equals key, shifted or not.
        case VK_ADD:
        case VK_OEM_PLUS:
            return Command::Faster;
        case VK_SUBTRACT:
        case VK_OEM_MINUS:
            return Command::Slower;
        default:
            return std::nullopt;
    }
}

std::optional<Command> KeyPresses::KeyDown(WPARAM virtualKey) {
    const std::optional<Command> command = CommandForKey(virtualKey);
    characterTaken_ = command.has_value();
    return command;
}

std::optional<Command> KeyPresses::Character(WPARAM character) {
    if (characterTaken_) {
        characterTaken_ = false;
        return std::nullopt;
    }
    switch (character) {
        case L'+':
            return Command::Faster;
        case L'-':
            return Command::Slower;
        default:
            return std::nullopt;
    }
}

}  // namespace glimmertail
