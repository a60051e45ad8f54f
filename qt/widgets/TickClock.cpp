#include "qt/widgets/TickClock.h"

#include <algorithm>
#include <limits>

namespace glimmertail {

TickClock::TickClock(QObject* parent) : QObject(parent) {
    // A coarse timer would stretch the fastest 25 ms step noticeably.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &TickClock::Ticked);
}

void TickClock::Run(std::uint32_t milliseconds) {
    // QTimer counts in int; anything past that (about 24 days) is as good as stopped.
    const auto longest = static_cast<std::uint32_t>(std::numeric_limits<int>::max());
    timer_.start(static_cast<int>(std::min(milliseconds, longest)));
}

}  // namespace glimmertail
