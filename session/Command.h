#pragma once

namespace glimmertail {

// What the player asks of the game. Each front-end turns its own keys and menu items into these.
enum class Command {
    SteerLeft,
    SteerUp,
    SteerRight,
    SteerDown,
    Faster,  // 10 ms a step faster
    Slower,  // 10 ms a step slower
    TogglePause,
    NewGame,
    // The window can no longer be seen (CommandFor in DesktopEvent.h says when): a running game
    // pauses as Pause would; a game already paused or over stays as it is.
    OutOfSight,
};

}  // namespace glimmertail
