#include "qt/widgets/GameTimer.h"

#include <algorithm>
#include <limits>

namespace glimmertail {

GameTimer::GameTimer(QObject* parent) : QObject(parent) {
    // A coarse timer would stretch the fastest 25 ms step noticeably.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &GameTimer::Ticked);
}

void GameTimer::SetInterval(std::uint32_t milliseconds) {
    if (milliseconds == interval_) {
        return;
    }
    interval_ = milliseconds;
    if (enabled_) {
        Restart();
    }
}

void GameTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    if (enabled_) {
        Restart();
    } else {
        timer_.stop();
    }
}

void GameTimer::Restart() {
    if (interval_ == 0) {
        timer_.stop();
        return;
    }
    // QTimer counts in int; anything past that (about 24 days) is as good as stopped.
    const auto maximum = static_cast<std::uint32_t>(std::numeric_limits<int>::max());
    timer_.start(static_cast<int>(std::min(interval_, maximum)));
}

}  // namespace glimmertail
