#pragma once

#include <cstdint>

#include "FieldTour.h"
#include "game/GameClock.h"
#include "game/RandomSource.h"
#include "game/SnakeGame.h"

namespace glimmertail::bench {

// A clock that only keeps its settings: the benchmark itself decides when a tick happens.
class SettingsClock final : public GameClock {
  public:
    std::uint32_t Interval() const override { return interval_; }
    void SetInterval(std::uint32_t milliseconds) override { interval_ = milliseconds; }
    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override { enabled_ = enabled; }

  private:
    std::uint32_t interval_ = 0;
    bool enabled_ = false;
};

// Dice that walk through every value in turn, so runs repeat exactly.
class CountingRandom final : public RandomSource {
  public:
    int Draw(int n) override { return static_cast<int>(next_++ % static_cast<unsigned>(n)); }

  private:
    unsigned next_ = 0;
};

// A game whose snake of a given length lies along the field tour and is steered along it, so it
// never runs into anything unless it fills the whole field.
class TourGame {
  public:
    explicit TourGame(int length);

    // Steers to the next cell of the tour and runs one tick as the game's clock would.
    void Tick();
    // Whether the snake has not run into anything.
    bool Alive() const { return clock_.Enabled(); }
    SnakeGame& Game() { return game_; }

  private:
    SettingsClock clock_;
    CountingRandom random_;
    SnakeGame game_;
    FieldTour tour_;
    int head_ = 0;  // the tour index of the head's cell
};

}  // namespace glimmertail::bench
