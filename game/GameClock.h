#pragma once

#include <cstdint>

namespace glimmertail {

// The clock that drives play. Its interval in milliseconds is the game's only record of speed.
// Setting a value it already has does nothing; a new interval restarts the countdown; enabling
// starts a fresh countdown; an interval of 0 delivers no ticks.
class GameClock {
  public:
    virtual ~GameClock() = default;

    virtual std::uint32_t Interval() const = 0;
    virtual void SetInterval(std::uint32_t milliseconds) = 0;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
};

}  // namespace glimmertail
