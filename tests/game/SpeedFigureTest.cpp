#include "game/SpeedFigure.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace glimmertail {
namespace {

TEST(SpeedFigure, IsTenThousandOverTheIntervalRoundedHalfToEven) {
    const std::vector<std::pair<std::uint32_t, std::int64_t>> cases = {
        {400, 25},        {375, 27},  {160, 62},
        {25, 400},        {10, 1000}, {800, 12},  // 12.5 rounds down to even
        {1500, 7},                                // 6.67
        {19999, 1},                               // 0.50003 rounds up
        {20000, 0},                               // 0.5 rounds to even: 0
        {0xFFFFFFFFu, 0}, {0, 0},  // a stopped clock shows 0 instead of dividing by zero
    };
    for (auto [interval, expected] : cases) {
        EXPECT_EQ(SpeedFigure(interval), expected) << "interval " << interval;
    }
}

}  // namespace
}  // namespace glimmertail
