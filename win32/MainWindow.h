#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "presentation/FieldGeometry.h"
#include "presentation/ShownField.h"
#include "scores/ScoreKeeper.h"
#include "session/Command.h"
#include "session/DesktopEvent.h"
#include "session/FrontEnd.h"
#include "session/PlaySession.h"
#include "win32/AboutBox.h"
#include "win32/FieldPainter.h"
#include "win32/KeyCommands.h"
#include "win32/TickClock.h"
#include "win32/Top10Dialog.h"

namespace glimmertail {

// The game's window on the Windows desktop: the play session's front-end. Keys, the menu and the
// clock's ticks go to the session; the window paints the field and shows the dialogs it asks for.
class MainWindow final : private FrontEnd {
  public:
    // Makes the window, hidden, with the first game ready: five candles, the clock running.
    MainWindow(ScoreKeeper scores, std::uint32_t randomSeed);
    // Plays a recorded run back instead, with no score file; the player's keys steer nothing.
    // With a last step, the replay holds still after it.
    explicit MainWindow(PlayRecording replay, std::optional<std::uint32_t> lastStep = std::nullopt);
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;
    ~MainWindow() override;

    // Shows the window maximized.
    void Show();
    HWND Window() const { return window_; }
    // Keeps the run in a recording file from now on.
    void RecordTo(std::string path) { session_.RecordTo(std::move(path)); }

    // The way out, however the program ends (the close box, Alt+F4, the end of the Windows
    // session): the clock stops and the table is saved, the game in progress not entered. What
    // the save could not write is kept for the next start, and told in an error box, or at the
    // session's end, where no box can be seen, in the debugger's output. Runs once; later calls
    // do nothing.
    void SaveOnExit(Ending ending = Ending::Closed);

  private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // What the session asks of its window.
    void RunClock(std::uint32_t milliseconds) override;
    void StopClock() override;
    void RepaintCells(const FieldChange& change) override;
    void SetTitle(const std::string& title) override;
    void ShowTop10AtGameOver() override;
    void ShowMessage(MessageKind kind, const std::string& message) override;

    void SetUp();
    // The candle in the caption and the task bar, at the window's density.
    void SetIcons();
    // Windows is ending the session, or an installer's Restart Manager is closing the game to
    // replace it: the table is saved, quickly and without a box, and the window goes.
    void EndWithSession();
    void Do(Command command);
    // What the desktop told about the player's view of the game, passed on to the session.
    void Notice(DesktopEvent event);
    void Tick();
    // The desktop's word when the screen goes dark or the session is locked, asked for as the
    // window is made; and no more of it, as the window goes.
    void ListenForAbsence();
    void StopListeningForAbsence();
    // The Pause item checked while the session stands paused.
    void ShowPaused();
    void Paint();
    bool TakeKey(WPARAM virtualKey);
    void ShowAbout();
    void ShowHelp();
    void ShowTop10();
    // Where the field falls on the client area as it is now.
    FieldGeometry Geometry() const;
    // The window a dialog opens over: the last one up, so that a dialog opened from another
    // stays on top of it.
    HWND DialogOwner() const;

    HWND window_ = nullptr;
    KeyPresses keys_;
    std::string shownTitle_;  // the title line last set; none before the first tick or paint
    std::unique_ptr<TickClock> clock_;
    PlaySession session_;
    FieldPainter painter_;
    ShownField shown_;
    Top10Dialog top10_;
    AboutBox about_;
    HelpBox help_;
    HICON bigIcon_ = nullptr;
    HICON smallIcon_ = nullptr;
    HPOWERNOTIFY displayNotice_ = nullptr;
    bool sessionNotice_ = false;
    bool pauseShown_ = false;  // what the Pause item shows
};

}  // namespace glimmertail
