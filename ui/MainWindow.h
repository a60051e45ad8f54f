#pragma once

#include <QMainWindow>

#include <cstdint>
#include <string>

#include "ShownBoard.h"
#include "SpriteSet.h"
#include "game/RandomSource.h"
#include "game/SnakeGame.h"
#include "platform/GameTimer.h"
#include "scores/HighScoreTable.h"

class QAction;
class QDialog;
class QPainter;
class QRegion;

namespace glimmertail {

class FieldCanvas;
class TTop10;

// The game's window: owns the field, the snake, the table and the clock, and wires the keys,
// the menu and the clock's ticks to them.
class TForm1 final : public QMainWindow {
    Q_OBJECT

  public:
    // Reads the score file, asks for the player's name and starts the first game, all before
    // the window shows.
    TForm1(std::string scoreFilePath, std::uint32_t randomSeed, QWidget* parent = nullptr);
    // Writes the score file; the game in progress is not entered.
    ~TForm1() override;

    // The dialogs are made after the main window and handed to it.
    void SetDialogs(TTop10* top10, QDialog* about, QDialog* help);

    // Handlers, public so that tests can drive them as the platform would.
    void TimerTimer();
    void FormKeyDown(std::int32_t virtualKey);
    void Pause1Click();
    void NewGame1Click();
    void About1Click();
    void Help1Click();
    void op101Click();

    SnakeGame& Game() { return game_; }
    HighScoreTable& Table() { return table_; }
    const std::string& ScoreFilePath() const { return scoreFilePath_; }
    FieldCanvas* Canvas() const { return canvas_; }

    GameTimer Timer;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FormCreate();
    void FormDestroy();
    void FormPaint(QPainter& painter, const QRegion& area);
    void ShowTitle();
    void BuildMenu();
    static void ShowModal(QDialog* dialog);
    void GameOver();
    QString TitleLine() const;

    std::string scoreFilePath_;
    SeededRandom random_;
    SnakeGame game_;
    HighScoreTable table_;
    SpriteSet sprites_;
    ShownBoard shown_;
    FieldCanvas* canvas_ = nullptr;
    TTop10* top10_ = nullptr;
    QDialog* about_ = nullptr;
    QDialog* help_ = nullptr;
};

}  // namespace glimmertail
