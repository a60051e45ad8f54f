#pragma once

#include <deque>
#include <stdexcept>
#include <utility>

#include "game/Grid.h"
#include "game/RandomSource.h"

namespace glimmertail::testing {

// Hands out candle cells chosen by the test, in order; runs dry loudly.
class ScriptedRandom final : public RandomSource {
  public:
    // Queues a candle at [column, row]: the column draw, then the row draw.
    void QueueCandle(int column, int row) {
        draws_.push_back({FieldColumns, column - 1});
        draws_.push_back({FieldRows, row - 1});
    }

    int Draw(int n) override {
        if (draws_.empty()) {
            throw std::logic_error("ScriptedRandom: no draw queued");
        }
        auto [expectedRange, value] = draws_.front();
        draws_.pop_front();
        if (expectedRange != n) {
            throw std::logic_error("ScriptedRandom: drawn from an unexpected range");
        }
        return value;
    }

    bool Exhausted() const { return draws_.empty(); }

  private:
    std::deque<std::pair<int, int>> draws_;
};

}  // namespace glimmertail::testing
