/*
 * Maps each desktop event to a command: events that hide the game from the player become
 * OutOfSight, and those that leave it visible or bring it back give none.
 */
#include "session/DesktopEvent.h"

namespace glimmertail {

std::optional<Command> CommandFor(DesktopEvent event) {
    switch (event) {
        case DesktopEvent::Minimized:
        case DesktopEvent::WokeFromSleep:
        case DesktopEvent::DisplayOff:
        case DesktopEvent::Locked:
        case DesktopEvent::Disconnected:
            return Command::OutOfSight;
        case DesktopEvent::DisplayDimmed:
        case DesktopEvent::DisplayOn:
        case DesktopEvent::Unlocked:
            break;
    }
    return std::nullopt;
}

}  // namespace glimmertail
