#include "qt/widgets/KeyCommands.h"

namespace glimmertail {

std::optional<Command> CommandForKey(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Pause:
            return Command::TogglePause;
        case Qt::Key_Left:
            return Command::SteerLeft;
        case Qt::Key_Up:
            return Command::SteerUp;
        case Qt::Key_Right:
            return Command::SteerRight;
        case Qt::Key_Down:
            return Command::SteerDown;
        case Qt::Key_F2:
            return Command::NewGame;
        // The plus/equals key gives "=" unshifted and "+" shifted; both count, as do the
        // keypad's keys.
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            return Command::Faster;
        case Qt::Key_Minus:
        case Qt::Key_Underscore:
            return Command::Slower;
        default:
            return std::nullopt;
    }
}

}  // namespace glimmertail
