// The main window's Pause item, read back from its menu: checked while the game stands paused,
// whether the player paused it, the screen went dark or the session was locked; and so for a
// replay, which Pause holds. The messages come as Windows sends them, to a window that is never
// shown and whose clock's ticks are never taken, so nothing moves on between them.
#include <windows.h>

#include <wtsapi32.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "session/PlayRecording.h"
#include "win32/MainWindow.h"

namespace glimmertail {
namespace {

constexpr wchar_t Checked[] = L"\u2713 Pause";
constexpr wchar_t Unchecked[] = L"Pause";

std::wstring PauseItemText(HWND window) {
    wchar_t text[64] = {};
    ::GetMenuStringW(::GetMenu(window), 0, text, 64, MF_BYPOSITION);
    return text;
}

void PressPause(HWND window) {
    ::SendMessageW(window, WM_KEYDOWN, VK_PAUSE, 0);
}

// The console's display state as Windows reports it: 0 off, 1 on, 2 dimmed.
void DisplayBecomes(HWND window, DWORD state) {
    std::vector<unsigned char> buffer(sizeof(POWERBROADCAST_SETTING) + sizeof(DWORD));
    auto* setting = reinterpret_cast<POWERBROADCAST_SETTING*>(buffer.data());
    setting->PowerSetting = GUID_CONSOLE_DISPLAY_STATE;
    setting->DataLength = sizeof(DWORD);
    std::memcpy(setting->Data, &state, sizeof(state));
    EXPECT_EQ(::SendMessageW(window, WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE,
                             reinterpret_cast<LPARAM>(setting)),
              TRUE);
}

void SessionChanges(HWND window, WPARAM change) {
    ::SendMessageW(window, WM_WTSSESSION_CHANGE, change, 1);
}

class PauseItemTest : public ::testing::Test {
  protected:
    void TearDown() override {
        // The window's end posts WM_QUIT, which would end the next test's dialog at once.
        MSG message{};
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != 0) {
        }
    }
};

TEST_F(PauseItemTest, IsCheckedWhilePausedByThePlayerADarkScreenOrALockedSession) {
    // A recording with no events: a replay that plays on until its snake stops.
    PlayRecording recording;
    recording.seed = 3;
    recording.name = "Cy";
    MainWindow window(recording);
    const HWND main = window.Window();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(PauseItemText(main), Unchecked);

    PressPause(main);  // Pause holds a replay
    EXPECT_EQ(PauseItemText(main), Checked);
    PressPause(main);
    EXPECT_EQ(PauseItemText(main), Unchecked);

    DisplayBecomes(main, 1);
    DisplayBecomes(main, 2);
    EXPECT_EQ(PauseItemText(main), Unchecked) << "a dimmed screen can still be watched";
    DisplayBecomes(main, 0);
    EXPECT_EQ(PauseItemText(main), Checked);
    DisplayBecomes(main, 1);
    EXPECT_EQ(PauseItemText(main), Checked) << "the screen's return must leave the pause";
    PressPause(main);
    EXPECT_EQ(PauseItemText(main), Unchecked);

    SessionChanges(main, WTS_SESSION_LOCK);
    EXPECT_EQ(PauseItemText(main), Checked);
    SessionChanges(main, WTS_SESSION_UNLOCK);
    EXPECT_EQ(PauseItemText(main), Checked);
    PressPause(main);
    SessionChanges(main, WTS_CONSOLE_DISCONNECT);
    EXPECT_EQ(PauseItemText(main), Checked);
}

}  // namespace
}  // namespace glimmertail
