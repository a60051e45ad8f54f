#pragma once

#include <windows.h>

#include <optional>

#include "presentation/PlayKeys.h"
#include "session/Command.h"

namespace glimmertail {

// Which of the game's keys a WM_KEYDOWN's virtual-key code is; none for other keys. Shift, Ctrl
// and Alt make no difference.
std::optional<PlayKey> PlayKeyOf(WPARAM virtualKey);

// A character as the game takes it: a command, or spent by the key-down before it.
struct TypedCharacter {
    std::optional<Command> command;
    // The game has used it, and nobody else may: Windows would look for a menu item to match an
    // Alt+character and beep when there is none.
    bool taken = false;
};

// The main window's keys as play commands, one a press. Keys act by their virtual-key code at the
// key-down; the speed commands also come from the characters "+" and "-" as typed, since some
// layouts have no key with the plus or minus codes (French puts "-" on the 6 key, Swiss German
// puts "+" on Shift+1). A key-down that gave a command swallows the character it goes on to type:
// Shift and the plus/equals key give both the code and a "+", and that is one press.
class KeyPresses {
  public:
    // WM_KEYDOWN and WM_SYSKEYDOWN.
    std::optional<Command> KeyDown(WPARAM virtualKey);
    // WM_CHAR and WM_SYSCHAR, which follow the key-down that typed them.
    TypedCharacter Character(WPARAM character);

  private:
    bool characterTaken_ = false;  // the last key-down gave a command: its character is spent
};

}  // namespace glimmertail
