/*
 * Derives a per-run random seed from the high-resolution clock, folded to 32 bits.
 */
#include "game/RandomSource.h"

#include <chrono>

namespace glimmertail {

std::uint32_t SeededRandom::SeedFromClock() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
}

}  // namespace glimmertail
