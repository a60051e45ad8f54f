#include "win32/MainWindow.h"

#include <imm.h>
#include <wtsapi32.h>

#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "presentation/MainWindowDesign.h"
#include "win32/CandleIcon.h"
#include "win32/ErrorBox.h"
#include "win32/KeyCommands.h"
#include "win32/Resources.h"
#include "win32/ShownText.h"
#include "win32/StartingScreen.h"

namespace glimmertail {
namespace {

constexpr wchar_t WindowClass[] = L"GlimmertailMainWindow";
constexpr UINT TickMessage = WM_APP + 1;

// The menu's items.
enum MenuItem : UINT {
    PauseItem = 1,
    AboutItem,
    HelpItem,
    Top10Item,
    NewGameItem,
};

// What a change of the console's display state (PBT_POWERSETTINGCHANGE) tells, if it is that.
std::optional<DesktopEvent> DisplayEvent(LPARAM lParam) {
    const auto* setting = reinterpret_cast<const POWERBROADCAST_SETTING*>(lParam);
    if (setting == nullptr || !::IsEqualGUID(setting->PowerSetting, GUID_CONSOLE_DISPLAY_STATE) ||
        setting->DataLength < sizeof(DWORD)) {
        return std::nullopt;
    }
    DWORD state = 0;
    std::memcpy(&state, setting->Data, sizeof(state));
    switch (state) {
        case 0:
            return DesktopEvent::DisplayOff;
        case 2:
            return DesktopEvent::DisplayDimmed;
        default:
            return DesktopEvent::DisplayOn;
    }
}

HMENU BuildMenu() {
    HMENU menu = ::CreateMenu();
    HMENU submenu = ::CreatePopupMenu();
    ::AppendMenuW(submenu, MF_STRING, AboutItem, ShownText(AboutLabel).c_str());
    // After a tab, Windows shows the item's key at the menu's right edge.
    ::AppendMenuW(submenu, MF_STRING, HelpItem, (ShownText(HelpLabel) + L"\tF1").c_str());
    ::AppendMenuW(submenu, MF_STRING, Top10Item, ShownText(Top10Label).c_str());
    ::AppendMenuW(menu, MF_STRING, PauseItem, ShownText(PauseLabel).c_str());
    ::AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(submenu),
                  ShownText(MenuLabel).c_str());
    ::AppendMenuW(menu, MF_STRING, NewGameItem, ShownText(NewGameLabel).c_str());
    return menu;
}

void RegisterWindowClass(WNDPROC procedure) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
    windowClass.hIcon =
        ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(GLIMMERTAIL_PROGRAM_ICON));
    windowClass.lpszClassName = WindowClass;
    ::RegisterClassExW(&windowClass);
}

}  // namespace

MainWindow::MainWindow(ScoreKeeper scores, std::uint32_t randomSeed)
    : session_(*this, std::move(scores), randomSeed), top10_(session_.Table()) {
    SetUp();
}

MainWindow::MainWindow(PlayRecording replay, std::optional<std::uint32_t> lastStep)
    : session_(*this, std::move(replay), lastStep), top10_(session_.Table()) {
    SetUp();
}

void MainWindow::SetUp() {
    RegisterWindowClass(&MainWindow::Procedure);
    // The restored place as designed, on that monitor: the window maximizes on the monitor that
    // holds it.
    const RECT work = StartingWorkArea();
    window_ = ::CreateWindowExW(0, WindowClass, ShownText(StartTitle).c_str(), WS_OVERLAPPEDWINDOW,
                                work.left + RestoredWindow.left, work.top + RestoredWindow.top,
                                RestoredWindow.width, RestoredWindow.height, nullptr, BuildMenu(),
                                ::GetModuleHandleW(nullptr), this);
    // Scaled for that monitor's density, which the window knows once it is there: the system's
    // is the primary monitor's, and another monitor may have its own.
    const UINT dpi = ::GetDpiForWindow(window_);
    auto scaled = [dpi](int designed) {
        return ::MulDiv(designed, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
    };
    ::SetWindowPos(window_, nullptr, work.left + scaled(RestoredWindow.left),
                   work.top + scaled(RestoredWindow.top), scaled(RestoredWindow.width),
                   scaled(RestoredWindow.height), SWP_NOZORDER | SWP_NOACTIVATE);
    SetIcons();
    // An input method would turn "+" and "-" into a typing box over the field, and the keys would
    // never reach the game. The field takes no text; the name prompt keeps its input method.
    ::ImmAssociateContextEx(window_, nullptr, 0);
    clock_ = std::make_unique<TickClock>(window_, TickMessage);
    ListenForAbsence();
    session_.Start();
    ShowPaused();
}

void MainWindow::ListenForAbsence() {
    // The screen going dark, and the session's lock: Modern Standby machines may sleep with no
    // suspend message at all, and a locked session is no sleep. Either may fail (a Windows with
    // no session service running yet, at the very start of a session): the game goes on without.
    displayNotice_ = ::RegisterPowerSettingNotification(window_, &GUID_CONSOLE_DISPLAY_STATE,
                                                        DEVICE_NOTIFY_WINDOW_HANDLE);
    sessionNotice_ = ::WTSRegisterSessionNotification(window_, NOTIFY_FOR_THIS_SESSION) != 0;
}

void MainWindow::StopListeningForAbsence() {
    if (displayNotice_ != nullptr) {
        ::UnregisterPowerSettingNotification(displayNotice_);
        displayNotice_ = nullptr;
    }
    if (sessionNotice_) {
        ::WTSUnRegisterSessionNotification(window_);
        sessionNotice_ = false;
    }
}

void MainWindow::ShowPaused() {
    const bool paused = session_.Paused();
    if (window_ == nullptr || paused == pauseShown_) {
        return;
    }
    std::wstring label = ShownText(PauseItemLabel(paused));
    MENUITEMINFOW item{};
    item.cbSize = sizeof(item);
    item.fMask = MIIM_STRING;
    item.dwTypeData = label.data();
    if (::SetMenuItemInfoW(::GetMenu(window_), PauseItem, FALSE, &item) != 0) {
        pauseShown_ = paused;
        // A menu bar's items are drawn by the window's frame, which redraws only when told.
        ::DrawMenuBar(window_);
    }
}

MainWindow::~MainWindow() {
    clock_.reset();  // the clock's thread ends before the window goes
    if (window_ != nullptr) {
        ::DestroyWindow(window_);
    }
    if (bigIcon_ != nullptr) {
        ::DestroyIcon(bigIcon_);
    }
    if (smallIcon_ != nullptr) {
        ::DestroyIcon(smallIcon_);
    }
}

void MainWindow::Show() {
    ::ShowWindow(window_, SW_SHOWMAXIMIZED);
    ::UpdateWindow(window_);
}

void MainWindow::SaveOnExit(Ending ending) {
    const std::optional<std::string> failure = session_.Finish(ending);
    if (!failure) {
        return;
    }
    if (ending == Ending::Closed) {
        ShowErrorBox(window_, *failure);
    } else {
        ::OutputDebugStringW(ShownText("glimmertail: " + *failure + "\n").c_str());
    }
}

void MainWindow::EndWithSession() {
    if (window_ == nullptr) {
        return;
    }
    // Named on the screen that lists the programs keeping Windows from signing out, should the
    // save take long (a busy disk, another copy's save).
    const bool reasonShown = ::ShutdownBlockReasonCreate(window_, L"Saving the Top 10") != 0;
    SaveOnExit(Ending::SessionEnd);
    if (reasonShown) {
        ::ShutdownBlockReasonDestroy(window_);
    }
    // A Restart Manager close (ENDSESSION_CLOSEAPP) expects the program to go; at a sign-out or
    // shutdown going at once costs nothing either.
    ::DestroyWindow(window_);
}

LRESULT CALLBACK MainWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<MainWindow*>(
            reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        // Windows 10 1607 knows only the first per-monitor awareness, which leaves the caption
        // and the menu bar at the starting density unless asked here. Later versions scale them
        // anyway (and this fails there, harmlessly).
        ::EnableNonClientDpiScaling(window);
    } else if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    }
    auto* self = reinterpret_cast<MainWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) {
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    return self->Handle(window, message, wParam, lParam);
}

void MainWindow::SetIcons() {
    const UINT dpi = ::GetDpiForWindow(window_);
    HICON big = CandleIcon(::GetSystemMetricsForDpi(SM_CXICON, dpi));
    HICON small = CandleIcon(::GetSystemMetricsForDpi(SM_CXSMICON, dpi));
    ::SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    ::SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    if (bigIcon_ != nullptr) {
        ::DestroyIcon(bigIcon_);
    }
    if (smallIcon_ != nullptr) {
        ::DestroyIcon(smallIcon_);
    }
    bigIcon_ = big;
    smallIcon_ = small;
}

LRESULT MainWindow::Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case TickMessage:
            if (clock_ != nullptr && clock_->Take(wParam)) {
                Tick();
            }
            return 0;
        case WM_PAINT:
            Paint();
            return 0;
        case WM_ERASEBKGND:
            return 1;  // the paint covers every pixel itself, so nothing flickers
        case WM_KEYDOWN:
            if (TakeKey(wParam)) {
                return 0;
            }
            break;
        case WM_SYSKEYDOWN:
            // Alt held makes no difference to the game's keys; F10, Alt alone and Alt+F4 go on
            // to Windows, which opens the menu or closes the window.
            TakeKey(wParam);
            break;
        case WM_CHAR:
        case WM_SYSCHAR: {
            const TypedCharacter typed = keys_.Character(wParam);
            if (typed.command) {
                Do(*typed.command);
            }
            if (typed.taken) {
                return 0;
            }
            break;
        }
        case WM_SIZE:
            if (wParam == SIZE_MINIMIZED) {
                Notice(DesktopEvent::Minimized);
            }
            break;
        case WM_POWERBROADCAST:
            if (wParam == PBT_APMRESUMEAUTOMATIC || wParam == PBT_APMRESUMESUSPEND) {
                Notice(DesktopEvent::WokeFromSleep);
                return TRUE;
            }
            if (wParam == PBT_POWERSETTINGCHANGE) {
                if (const std::optional<DesktopEvent> event = DisplayEvent(lParam)) {
                    Notice(*event);
                }
                return TRUE;
            }
            break;
        case WM_WTSSESSION_CHANGE:
            switch (wParam) {
                case WTS_SESSION_LOCK:
                    Notice(DesktopEvent::Locked);
                    break;
                // Another user's session, or a remote one, has taken the screen.
                case WTS_CONSOLE_DISCONNECT:
                case WTS_REMOTE_DISCONNECT:
                    Notice(DesktopEvent::Disconnected);
                    break;
                case WTS_SESSION_UNLOCK:
                    Notice(DesktopEvent::Unlocked);
                    break;
                default:
                    break;
            }
            return 0;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case PauseItem:
                    Do(Command::TogglePause);
                    return 0;
                case AboutItem:
                    ShowAbout();
                    return 0;
                case HelpItem:
                    ShowHelp();
                    return 0;
                case Top10Item:
                    ShowTop10();
                    return 0;
                case NewGameItem:
                    Do(Command::NewGame);
                    return 0;
                default:
                    break;
            }
            break;
        case WM_DPICHANGED: {
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            ::SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                           suggested->right - suggested->left, suggested->bottom - suggested->top,
                           SWP_NOZORDER | SWP_NOACTIVATE);
            SetIcons();
            ::InvalidateRect(window_, nullptr, FALSE);
            return 0;
        }
        case WM_CLOSE:
            SaveOnExit();
            ::DestroyWindow(window_);
            return 0;
        case WM_QUERYENDSESSION:
            return TRUE;
        case WM_ENDSESSION:
            // Ending for good (wParam TRUE): a sign-out, a shutdown, or an installer closing the
            // game (ENDSESSION_CLOSEAPP in lParam). A cancelled end changes nothing.
            if (wParam != FALSE) {
                EndWithSession();
            }
            return 0;
        case WM_DESTROY:
            StopListeningForAbsence();
            if (clock_ != nullptr) {
                clock_->Stop();
            }
            window_ = nullptr;
            ::PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

bool MainWindow::TakeKey(WPARAM virtualKey) {
    if (virtualKey == VK_F1) {
        ShowHelp();
        return true;
    }
    if (const std::optional<Command> command = keys_.KeyDown(virtualKey)) {
        Do(*command);
        return true;
    }
    return false;
}

void MainWindow::Do(Command command) {
    session_.Do(command);
    ShowPaused();
}

void MainWindow::Notice(DesktopEvent event) {
    session_.Notice(event);
    ShowPaused();
}

void MainWindow::Tick() {
    session_.Tick();
    ShowPaused();  // a game over or the replay's end is no pause
}

void MainWindow::RunClock(std::uint32_t milliseconds) {
    clock_->Run(milliseconds);
}

void MainWindow::StopClock() {
    clock_->Stop();
}

FieldGeometry MainWindow::Geometry() const {
    RECT client{};
    ::GetClientRect(window_, &client);
    const double ratio = static_cast<double>(::GetDpiForWindow(window_)) / USER_DEFAULT_SCREEN_DPI;
    return FieldGeometry(client.right / ratio, client.bottom / ratio, ratio);
}

void MainWindow::RepaintCells(const FieldChange& change) {
    if (window_ == nullptr) {
        return;
    }
    const FieldRefresh refresh = shown_.Refresh(change, Geometry());
    if (refresh.whole) {
        ::InvalidateRect(window_, nullptr, FALSE);
    }
    for (const PixelRect& sprite : refresh.sprites) {
        const RECT area{sprite.left, sprite.top, sprite.Right(), sprite.Bottom()};
        ::InvalidateRect(window_, &area, FALSE);
    }
    ::UpdateWindow(window_);
}

void MainWindow::Paint() {
    RECT client{};
    ::GetClientRect(window_, &client);
    if (::IsRectEmpty(&client)) {
        ::ValidateRect(window_, nullptr);  // minimized: nothing to draw on
        return;
    }
    HRGN area = ::CreateRectRgn(0, 0, 0, 0);
    ::GetUpdateRgn(window_, area, FALSE);
    PAINTSTRUCT paint{};
    HDC dc = ::BeginPaint(window_, &paint);
    shown_.Painted(painter_.Paint(dc, area, session_.Board(), Geometry()));
    ::EndPaint(window_, &paint);
    ::DeleteObject(area);
    session_.FieldPainted();
    SetTitle(session_.Title());
}

void MainWindow::SetTitle(const std::string& title) {
    // Set on every tick, not left to the paint: a minimized window paints nothing.
    if (window_ == nullptr) {
        return;
    }
    // Mostly it is the same line again: that costs neither a conversion nor a message.
    if (title == shownTitle_) {
        return;
    }
    // A title Windows refused stays unknown, and the next tick tries again.
    shownTitle_ = ::SetWindowTextW(window_, ShownText(title).c_str()) != 0 ? title : std::string();
}

void MainWindow::ShowTop10AtGameOver() {
    if (top10_.Window() != nullptr) {
        top10_.CopyTable();  // opened from the menu: brought up to date, no second one opened
    } else {
        top10_.Show(DialogOwner());
    }
}

void MainWindow::ShowMessage(MessageKind kind, const std::string& message) {
    ShowMessageBox(DialogOwner(), kind, message);
}

HWND MainWindow::DialogOwner() const {
    return window_ != nullptr ? ::GetLastActivePopup(window_) : nullptr;
}

// The dialogs leave the clock alone: a running game goes on behind them.
void MainWindow::ShowAbout() {
    about_.Show(DialogOwner());
}

void MainWindow::ShowHelp() {
    help_.Show(DialogOwner());
}

void MainWindow::ShowTop10() {
    if (!session_.KeepsTop10()) {
        ::MessageBoxW(DialogOwner(), ShownText(ReplayTop10Note).c_str(),
                      ShownText(Top10Design.caption).c_str(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    top10_.Show(DialogOwner());
}

}  // namespace glimmertail
