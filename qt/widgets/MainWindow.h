#pragma once

#include <QAction>
#include <QMainWindow>

#include <cstdint>
#include <optional>
#include <string>

#include "presentation/ShownField.h"
#include "qt/widgets/AboutBox.h"
#include "qt/widgets/FieldLayout.h"
#include "qt/widgets/HelpBox.h"
#include "qt/widgets/SpriteSet.h"
#include "qt/widgets/TickClock.h"
#include "qt/widgets/Top10Dialog.h"
#include "scores/ScoreKeeper.h"
#include "session/Command.h"
#include "session/DesktopEvent.h"
#include "session/FrontEnd.h"
#include "session/PlaySession.h"

class QCloseEvent;
class QPainter;
class QRegion;

namespace glimmertail {

class FieldCanvas;

// Where a failed save on the way out is told: in an error box, for the player at the window; or on
// standard error, when the program was told to end from outside and nobody is left to answer a box.
enum class SaveFailures { ShowErrorBox, ToStandardError };

// The game's window on the Linux desktop: the play session's front-end. Keys, the menu and the
// clock's ticks go to the session; the window paints the field and shows the dialogs it asks for.
class MainWindow final : public QMainWindow, private FrontEnd {
    Q_OBJECT

  public:
    // Starts the first game, with five candles, for the player the scores name.
    MainWindow(ScoreKeeper scores, std::uint32_t randomSeed, QWidget* parent = nullptr);
    // Plays a recorded run back instead, with no score file; the player's keys steer nothing.
    // With a last step, the replay holds still after it.
    explicit MainWindow(PlayRecording replay, std::optional<std::uint32_t> lastStep = std::nullopt,
                        QWidget* parent = nullptr);
    ~MainWindow() override;

    // The way out, however the program ends (the window closed, a signal, the session's end):
    // the clock stops and the table is saved, the game in progress not entered; a failed save is
    // told as asked. It runs once; later calls do nothing.
    void SaveOnExit(SaveFailures report);

    // One step of play, as the clock's tick gives it.
    void Tick();
    // What the desktop told about the player's view of the game, passed on to the session.
    void Notice(DesktopEvent event);
    // The menu's dialogs. The clock runs on behind them.
    void ShowAbout();
    void ShowHelp();
    void ShowTop10();

    // For tests and the bench, which lay out positions, give commands and tick by hand.
    PlaySession& Session() { return session_; }
    TickClock& Clock() { return clock_; }
    FieldCanvas* Canvas() const { return canvas_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // What the session asks of its window.
    void RunClock(std::uint32_t milliseconds) override;
    void StopClock() override;
    void RepaintCells(const FieldChange& change) override;
    void SetTitle(const std::string& title) override;
    void ShowTop10AtGameOver() override;
    void ShowMessage(MessageKind kind, const std::string& message) override;

    void SetUp();
    void Do(Command command);
    // The Pause item checked while the session stands paused.
    void ShowPaused();
    // Where the field falls on the canvas as it is now.
    FieldLayout Layout() const;
    // Paints the part of the field in the area, for the canvas.
    void PaintCanvas(QPainter& painter, const QRegion& area);
    void BuildMenu();

    TickClock clock_;
    PlaySession session_;
    SpriteSet sprites_;
    ShownField shown_;
    FieldCanvas* canvas_ = nullptr;
    Top10Dialog top10_;
    AboutBox about_;
    HelpBox help_;
    std::string shownTitle_;  // the title line last set, once the first tick or paint has set one
    QAction* pauseItem_ = nullptr;
};

}  // namespace glimmertail
