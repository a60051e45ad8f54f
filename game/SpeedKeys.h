#pragma once

#include <cstdint>
#include <limits>

namespace glimmertail {

inline constexpr std::uint32_t SpeedKeyStep = 10;  // ms per press of plus or minus
inline constexpr std::uint32_t SlowestInterval = std::numeric_limits<std::uint32_t>::max();

// The plus key: 10 ms faster, but never down to 0, which would stop the clock for good.
inline constexpr std::uint32_t FasterInterval(std::uint32_t interval) {
    return interval > SpeedKeyStep ? interval - SpeedKeyStep : interval;
}

// The minus key: 10 ms slower, stopping at the largest interval the clock holds.
inline constexpr std::uint32_t SlowerInterval(std::uint32_t interval) {
    return interval > SlowestInterval - SpeedKeyStep ? SlowestInterval : interval + SpeedKeyStep;
}

}  // namespace glimmertail
