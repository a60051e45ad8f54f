// Tells the game's main window that the machine has woken from sleep, as Windows tells every
// top-level window (WM_POWERBROADCAST), and returns once the window has handled it; exits with 1
// when no such window is up.
// Usage: wake_from_sleep

#include <windows.h>

#include <cstdio>
#include <initializer_list>

int main() {
    HWND game = ::FindWindowW(L"GlimmertailMainWindow", nullptr);
    if (game == nullptr) {
        std::fputs("wake_from_sleep: no game window\n", stderr);
        return 1;
    }
    // A wake by the player: first the automatic resume, then the one for a user at the console.
    for (WPARAM event :
         {static_cast<WPARAM>(PBT_APMRESUMEAUTOMATIC), static_cast<WPARAM>(PBT_APMRESUMESUSPEND)}) {
        DWORD_PTR answer = 0;
        if (::SendMessageTimeoutW(game, WM_POWERBROADCAST, event, 0, SMTO_NORMAL, 30000, &answer) ==
            0) {
            std::fputs("wake_from_sleep: the game did not answer\n", stderr);
            return 1;
        }
    }
    return 0;
}
