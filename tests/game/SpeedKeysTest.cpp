/*
 * Checks one press of each speed key on the interval in ms: plus takes 10 off only when more than
 * 10 is left, so 10 and below stay put, and minus adds 10 but stops at 0xFFFFFFFF.
 */
#include "game/SpeedKeys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace glimmertail {
namespace {

using Case = std::pair<std::uint32_t, std::uint32_t>;  // interval before, after one press

TEST(SpeedKeys, PlusIsTenFasterButNeverReachesZero) {
    const std::vector<Case> cases = {{400, 390}, {25, 15}, {11, 1}, {10, 10}, {1, 1}, {0, 0}};
    for (auto [before, after] : cases) {
        EXPECT_EQ(FasterInterval(before), after) << before;
    }
}

TEST(SpeedKeys, MinusIsTenSlowerUpToTheLargestInterval) {
    // 0xFFFFFFF6 plus 10 would wrap to 0, so it is held at the largest interval instead.
    const std::vector<Case> cases = {{400, 410},
                                     {0, 10},
                                     {0xFFFFFFF5u, 0xFFFFFFFFu},
                                     {0xFFFFFFF6u, 0xFFFFFFFFu},
                                     {0xFFFFFFFFu, 0xFFFFFFFFu}};
    for (auto [before, after] : cases) {
        EXPECT_EQ(SlowerInterval(before), after) << before;
    }
}

}  // namespace
}  // namespace glimmertail
