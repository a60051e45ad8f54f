#pragma once

#include <cstdint>
#include <vector>

#include "game/GameClock.h"

namespace glimmertail::testing {

// A game clock that never ticks by itself and remembers every change made to it.
class ManualClock final : public GameClock {
  public:
    std::uint32_t Interval() const override { return interval_; }
    void SetInterval(std::uint32_t milliseconds) override {
        if (milliseconds != interval_) {
            interval_ = milliseconds;
            intervalChanges.push_back(milliseconds);
        }
    }
    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override {
        if (enabled != enabled_) {
            enabled_ = enabled;
            enabledChanges.push_back(enabled);
        }
    }

    std::vector<std::uint32_t> intervalChanges;
    std::vector<bool> enabledChanges;

  private:
    std::uint32_t interval_ = 0;
    bool enabled_ = false;
};

}  // namespace glimmertail::testing
