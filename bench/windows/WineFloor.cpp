// What any Win32 program pays to start under Wine on this machine: a dialog titled "Name", then,
// once it is closed, a maximized window titled "LENGTH: 0" painted black. startup_probe times it
// as it times the game, for a floor under the game's own start-up.

#include <windows.h>

#include <vector>

namespace {

LRESULT CALLBACK Window(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            HDC dc = ::BeginPaint(window, &paint);
            ::FillRect(dc, &paint.rcPaint, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
            ::EndPaint(window, &paint);
            return 0;
        }
        case WM_DESTROY:
            ::PostQuitMessage(0);
            return 0;
        default:
            return ::DefWindowProcW(window, message, wParam, lParam);
    }
}

INT_PTR CALLBACK Prompt(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG) {
        ::SetWindowTextW(dialog, L"Name");
        ::SetWindowPos(dialog, nullptr, 0, 0, 300, 120, SWP_NOMOVE | SWP_NOZORDER);
        return TRUE;
    }
    if (message == WM_COMMAND || message == WM_CLOSE) {
        ::EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    std::vector<WORD> dialog(sizeof(DLGTEMPLATE) / sizeof(WORD) + 3, 0);
    reinterpret_cast<DLGTEMPLATE*>(dialog.data())->style =
        WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME;
    ::DialogBoxIndirectParamW(instance, reinterpret_cast<const DLGTEMPLATE*>(dialog.data()),
                              nullptr, Prompt, 0);

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = Window;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"WineFloor";
    ::RegisterClassW(&windowClass);
    HWND window = ::CreateWindowW(L"WineFloor", L"LENGTH: 0", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                  CW_USEDEFAULT, 550, 600, nullptr, nullptr, instance, nullptr);
    ::ShowWindow(window, SW_SHOWMAXIMIZED);
    MSG message{};
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::DispatchMessageW(&message);
    }
    return 0;
}
