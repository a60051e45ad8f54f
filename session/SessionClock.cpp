#include "session/SessionClock.h"

namespace glimmertail {

void SessionClock::SetInterval(std::uint32_t milliseconds) {
    if (milliseconds == interval_) {
        return;
    }
    interval_ = milliseconds;
    if (enabled_) {
        Restart();
    }
}

void SessionClock::SetEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    if (enabled_) {
        Restart();
    } else {
        frontEnd_.StopClock();
    }
}

void SessionClock::Restart() {
    // An interval of 0 would tick without pause; the clock holds still instead.
    if (interval_ == 0) {
        frontEnd_.StopClock();
    } else {
        frontEnd_.RunClock(interval_);
    }
}

}  // namespace glimmertail
