#pragma once

#include <cstdint>
#include <random>

namespace glimmertail {

// Where candle positions come from; tests give a seeded one.
class RandomSource {
  public:
    virtual ~RandomSource() = default;

    // A whole number drawn uniformly from 0 to n - 1.
    virtual int Draw(int n) = 0;
};

class SeededRandom final : public RandomSource {
  public:
    explicit SeededRandom(std::uint32_t seed) : engine_(seed) {}

    // Seeded once per run from the clock, so every game lays its candles differently.
    static std::uint32_t SeedFromClock();

    int Draw(int n) override {
        std::uniform_int_distribution<int> range(0, n - 1);
        return range(engine_);
    }

  private:
    std::mt19937 engine_;
};

}  // namespace glimmertail
