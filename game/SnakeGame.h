#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "GameClock.h"
#include "Grid.h"
#include "OneBasedArray.h"
#include "RandomSource.h"
#include "Tracked.h"

namespace glimmertail {

inline constexpr int SegmentCapacity = 1000;
inline constexpr std::uint32_t StartInterval = 400;  // ms per step at the start of a game
inline constexpr std::uint32_t FastestInterval = 25;
inline constexpr std::uint32_t SpeedUpPerCandle = 25;
inline constexpr int StartColumn = 17;
inline constexpr int StartRow = 12;

// The field, the snake on it and one step of play. Draws nothing and reads no input: the clock
// it runs on, the dice it throws and what happens at game over are handed in by its owner.
class SnakeGame {
  public:
    // Called after the clock has been stopped by a fatal move; the owner enters the result and
    // shows the table before the step ends.
    using GameOverHandler = std::function<void()>;

    SnakeGame(GameClock& clock, RandomSource& random, GameOverHandler onGameOver);

    // A snake of one at the start cell heading up, the clock at 400 ms and running. Leaves the
    // candles and the board alone: callers compose before the next tick.
    void NewGame();
    // Lights a candle on a random cell, whatever the cell holds.
    void PlaceCandle();
    // Makes Board show the candles with the snake on top. After nothing but steps, candles and
    // steering it patches the few cells that changed; after anything else it rebuilds Board whole.
    void ComposeBoard();
    // One tick: move the head a cell, eat, grow and speed up, or end the game on a collision.
    void MoveSnake();

    // The composed view the step tests against and the painter draws.
    Tracked<Grid> Board;
    // Lit candles only; never cleared as a whole, so candles outlive a game.
    Tracked<Grid> Candles;
    // Segment k stands at [BodyX[k], BodyY[k]]; 1 is the head. Entries past SnakeLength are stale.
    Tracked<OneBasedArray<std::int32_t, SegmentCapacity>> BodyX;
    Tracked<OneBasedArray<std::int32_t, SegmentCapacity>> BodyY;
    std::int32_t SnakeLength = 0;
    std::int32_t Direction = 0;  // VK_LEFT, VK_UP, VK_RIGHT or VK_DOWN

  private:
    struct Square {
        int column = 0;
        int row = 0;
    };
    // What changed since the last compose, when it was only the game's own doing.
    struct Changes {
        bool valid = false;  // false: rebuild whole at the next compose
        bool moved = false;
        Square oldHead;
        bool vacated = false;  // the old tail's cell was left
        Square oldTail;
        int placedCount = 0;
        std::array<Square, 4> placed;
        std::int32_t length = 0;  // what SnakeLength must still be
    };

    void Rebuild();
    void Patch();
    bool WrittenFromOutside() const;
    void ForgetWrites();

    GameClock& clock_;
    RandomSource& random_;
    GameOverHandler onGameOver_;
    Changes changes_;
};

}  // namespace glimmertail
