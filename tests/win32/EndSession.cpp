// Ends the game's Windows session as Windows or an installer's Restart Manager does: asks the
// game's main window, or its name prompt, whether it may end (WM_QUERYENDSESSION), then tells it
// that it ends (WM_ENDSESSION, TRUE), both with the reason given. Prints the window's answer to
// the question. "close" sends only WM_CLOSE, as the Restart Manager does to a program still up
// after WM_ENDSESSION. Exits with 1 when no such window is up, 2 when it did not answer.
// Usage: end_session closeapp|logoff|shutdown|close [main|prompt]

#include <windows.h>

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t** argv) {
    if (argc != 2 && argc != 3) {
        std::fputs("usage: end_session closeapp|logoff|shutdown|close [main|prompt]\n", stderr);
        return 2;
    }
    const std::wstring reason = argv[1];
    const bool prompt = argc == 3 && std::wstring(argv[2]) == L"prompt";
    LPARAM why = 0;  // a shutdown or a restart
    if (reason == L"closeapp") {
        why = ENDSESSION_CLOSEAPP;
    } else if (reason == L"logoff") {
        why = static_cast<LPARAM>(ENDSESSION_LOGOFF);
    }
    // The prompt is a dialog of the system's dialog class, found by its caption.
    HWND game = prompt ? ::FindWindowW(L"#32770", L"Name")
                       : ::FindWindowW(L"GlimmertailMainWindow", nullptr);
    if (game == nullptr) {
        std::fputs("no game window\n", stderr);
        return 1;
    }
    if (reason == L"close") {
        DWORD_PTR ignored = 0;
        if (::SendMessageTimeoutW(game, WM_CLOSE, 0, 0, SMTO_NORMAL, 60000, &ignored) == 0 &&
            ::IsWindow(game)) {
            std::fputs("the game did not answer WM_CLOSE\n", stderr);
            return 2;
        }
        std::puts("closed");
        return 0;
    }
    // Windows waits about five seconds before it offers to end a program that holds up the end;
    // this waits longer, so that a slow machine is not taken for a hung game.
    DWORD_PTR mayEnd = 0;
    if (::SendMessageTimeoutW(game, WM_QUERYENDSESSION, 0, why, SMTO_NORMAL, 60000, &mayEnd) == 0) {
        std::fputs("the game did not answer WM_QUERYENDSESSION\n", stderr);
        return 2;
    }
    std::printf("%s\n", mayEnd != 0 ? "may end" : "refused");
    std::fflush(stdout);
    DWORD_PTR ignored = 0;
    if (::SendMessageTimeoutW(game, WM_ENDSESSION, mayEnd != 0 ? TRUE : FALSE, why, SMTO_NORMAL,
                              60000, &ignored) == 0 &&
        ::IsWindow(game)) {
        std::fputs("the game did not answer WM_ENDSESSION\n", stderr);
        return 2;
    }
    return 0;
}
