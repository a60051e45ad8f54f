#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "game/GameClock.h"
#include "game/Grid.h"
#include "game/Heading.h"
#include "game/OneBasedArray.h"
#include "game/RandomSource.h"

namespace glimmertail {

inline constexpr int SegmentCapacity = FieldCells;   // segments stand on distinct cells
inline constexpr std::uint32_t StartInterval = 400;  // ms per step at the start of a game
inline constexpr std::uint32_t FastestInterval = 25;
inline constexpr std::uint32_t SpeedUpPerCandle = 25;
inline constexpr Square StartSquare = {17, 12};

// The interval a safe step leaves on the clock: 25 ms faster after eating, and never below the
// fastest. Compared signed, so an interval the speed keys pushed below the floor, or past 2^31,
// comes back to the fastest speed.
inline constexpr std::uint32_t IntervalAfterStep(std::uint32_t interval, bool ate) {
    const std::uint32_t next = ate ? interval - SpeedUpPerCandle : interval;
    return static_cast<std::int32_t>(next) < static_cast<std::int32_t>(FastestInterval)
               ? FastestInterval
               : next;
}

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
    // Rebuilds the board: the candles, the head's heading on its cell, the body over both.
    void ComposeBoard();
    // One tick: move the head a cell, eat, grow and speed up, or end the game on a collision.
    void MoveSnake();

    // The heading the next step takes; the arrow keys set it at any time, even straight back.
    void Steer(Heading heading) { direction_ = heading; }

    // The board as last composed: what the step tests against and the painter draws.
    const Grid& Board() const { return board_; }
    // Lit candles only; never cleared as a whole, so candles outlive a game.
    const Grid& Candles() const { return candles_; }
    int SnakeLength() const { return length_; }
    Heading Direction() const { return direction_; }
    // Where segment k stands: 1 is the head, SnakeLength() the tail.
    Square Segment(int k) const { return segments_[k]; }

    // Puts a snake (head first) and candles on the field and composes the board, as after a
    // tick: for tests and benchmarks that start from a given position.
    void LayOut(const std::vector<Square>& snake, Heading heading, const Grid& candles);

  private:
    GameClock& clock_;
    RandomSource& random_;
    GameOverHandler onGameOver_;

    Grid board_;
    Grid candles_;
    // Entries past the length keep stale places from earlier in the game and are never read.
    OneBasedArray<Square, SegmentCapacity> segments_;
    int length_ = 0;
    Heading direction_{};  // none until the first game
};

}  // namespace glimmertail
