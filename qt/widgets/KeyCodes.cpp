/*
 * Maps a Qt key press to the Windows virtual-key code the game's controls use, with 0 for any key
 * outside the switch.
 */
#include "qt/widgets/KeyCodes.h"

namespace glimmertail {

std::int32_t VirtualKeyOf(const QKeyEvent& event) {
    // Keypad plus and minus get codes of their own; Shift+= arrives as Key_Plus without the keypad
    // flag, giving VK_OEM_PLUS.
    const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
    switch (event.key()) {
        case Qt::Key_Pause:
            return VK_PAUSE;
        case Qt::Key_Left:
            return VK_LEFT;
        case Qt::Key_Up:
            return VK_UP;
        case Qt::Key_Right:
            return VK_RIGHT;
        case Qt::Key_Down:
            return VK_DOWN;
        case Qt::Key_F2:
            return VK_F2;
        // The plus/equals key gives "=" unshifted and "+" shifted; both count, as do the
        // keypad's keys.
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            return keypad ? VK_ADD : VK_OEM_PLUS;
        case Qt::Key_Minus:
        case Qt::Key_Underscore:
            return keypad ? VK_SUBTRACT : VK_OEM_MINUS;
        // Any other key, letters and Escape included, yields 0.
        default:
            return 0;
    }
}

}  // namespace glimmertail
