#pragma once

#include <cmath>
#include <cstdint>

namespace glimmertail {

// The speed shown in the title, in "mph": 10000 over the step interval, rounded half to even.
// A stopped clock (interval 0) shows 0 rather than dividing by zero.
inline std::int64_t SpeedFigure(std::uint32_t intervalMs) {
    if (intervalMs == 0) {
        return 0;
    }
    return static_cast<std::int64_t>(std::nearbyint(10000.0 / static_cast<double>(intervalMs)));
}

}  // namespace glimmertail
