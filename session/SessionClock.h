#pragma once

#include <cstdint>

#include "game/GameClock.h"
#include "session/FrontEnd.h"

namespace glimmertail {

// The game clock's state, kept by the session; the front-end's timer only follows it.
class SessionClock final : public GameClock {
  public:
    explicit SessionClock(FrontEnd& frontEnd) : frontEnd_(frontEnd) {}

    std::uint32_t Interval() const override { return interval_; }
    void SetInterval(std::uint32_t milliseconds) override;
    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override;

  private:
    void Restart();

    FrontEnd& frontEnd_;
    std::uint32_t interval_ = 0;
    bool enabled_ = false;
};

}  // namespace glimmertail
