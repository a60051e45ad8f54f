#include "qt/widgets/KeyCommands.h"

namespace glimmertail {

std::optional<PlayKey> PlayKeyOf(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Pause:
            return PlayKey::Pause;
        case Qt::Key_Left:
            return PlayKey::Left;
        case Qt::Key_Up:
            return PlayKey::Up;
        case Qt::Key_Right:
            return PlayKey::Right;
        case Qt::Key_Down:
            return PlayKey::Down;
        case Qt::Key_F2:
            return PlayKey::F2;
        // The plus/equals key gives "=" unshifted and "+" shifted; both count, as do the
        // keypad's keys.
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            return PlayKey::Plus;
        case Qt::Key_Minus:
        case Qt::Key_Underscore:
            return PlayKey::Minus;
        default:
            return std::nullopt;
    }
}

}  // namespace glimmertail
