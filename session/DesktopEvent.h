#pragma once

#include <optional>

#include "session/Command.h"

namespace glimmertail {

// What the desktop tells about the player's view of the game. The front-ends pass these on as
// their desktop reports them, with no judgement of their own.
enum class DesktopEvent {
    Minimized,
    WokeFromSleep,  // the machine is back from sleep or hibernation
    DisplayOff,     // the screen the game is on has gone dark
    DisplayDimmed,  // dimmed for want of input, still readable
    DisplayOn,
    Locked,        // the session is locked, or the screen locker has come up
    Disconnected,  // another session, or a remote one, has taken the screen from this one
    Unlocked,      // the session or the screen is back
};

// What an event asks of the game. Nobody steers a snake they cannot see: a minimized window, a
// machine just woken (the player may not be at the screen yet), a dark screen, and a session
// locked or left pause a running game. A dimmed screen can still be watched, and the screen's
// return does not resume play: the player does, with Pause, once back at the keys.
std::optional<Command> CommandFor(DesktopEvent event);

}  // namespace glimmertail
