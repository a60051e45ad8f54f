#include "win32/StartingScreen.h"

namespace glimmertail {

// Gives the work area of the monitor under the cursor, or of the primary one, and an all-zero
// rectangle when the monitor cannot be read.
RECT StartingWorkArea() {
    POINT cursor{};
    if (::GetCursorPos(&cursor) == 0) {
        cursor = POINT{0, 0};
    }
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (::GetMonitorInfoW(::MonitorFromPoint(cursor, MONITOR_DEFAULTTOPRIMARY), &monitor) == 0) {
        return RECT{0, 0, 0, 0};
    }
    return monitor.rcWork;
}

}  // namespace glimmertail
