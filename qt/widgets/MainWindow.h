#pragma once

#include <QMainWindow>

#include <cstdint>
#include <string>

#include "game/RandomSource.h"
#include "game/SnakeGame.h"
#include "qt/widgets/AboutBox.h"
#include "qt/widgets/FieldLayout.h"
#include "qt/widgets/GameTimer.h"
#include "qt/widgets/HelpBox.h"
#include "qt/widgets/SaveTable.h"
#include "qt/widgets/ShownBoard.h"
#include "qt/widgets/SpriteSet.h"
#include "qt/widgets/Top10Dialog.h"
#include "scores/HighScoreTable.h"
#include "scores/ScoreKeeper.h"

class QPainter;
class QRegion;

namespace glimmertail {

class FieldCanvas;

// The game's window: owns the field, the snake, the table, the clock and the dialogs, and wires
// the keys, the menu and the clock's ticks to them.
class MainWindow final : public QMainWindow {
    Q_OBJECT

  public:
    // Starts the first game, with five candles, for the player the keeper names. The keeper
    // saves the table at each game over and when the window goes.
    MainWindow(ScoreKeeper scores, std::uint32_t randomSeed, QWidget* parent = nullptr);
    // Saves the table on the way out, if that has not been done yet.
    ~MainWindow() override;

    // The way out, however the program ends (the window closed, a signal, the session's end):
    // the clock stops and the table is saved, the game in progress not entered. It runs once;
    // later calls do nothing.
    void SaveOnExit(SaveFailures report);

    // One step of play: move, compose, repaint and retitle.
    void Tick();
    // A key the player pressed, as a virtual-key code (see KeyCodes.h).
    void HandleKey(std::int32_t virtualKey);
    // The menu's commands, also reached from the keys.
    void TogglePause();
    void StartNewGame();
    void ShowAbout();
    void ShowHelp();
    void ShowTop10();

    // For tests and the bench, which lay out positions and set the clock as a player would.
    SnakeGame& Game() { return game_; }
    GameTimer& Clock() { return clock_; }
    const HighScoreTable& Table() const { return scores_.Table(); }
    FieldCanvas* Canvas() const { return canvas_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Where the field falls on the canvas as it is now.
    FieldLayout Layout() const;
    void PaintField(QPainter& painter, const QRegion& area);
    void ShowTitle();
    void BuildMenu();
    void GameOver();

    bool savedOnExit_ = false;
    ScoreKeeper scores_;
    GameTimer clock_;
    SeededRandom random_;
    SnakeGame game_;
    SpriteSet sprites_;
    ShownBoard shown_;
    FieldCanvas* canvas_ = nullptr;
    Top10Dialog top10_;
    AboutBox about_;
    HelpBox help_;
};

}  // namespace glimmertail
