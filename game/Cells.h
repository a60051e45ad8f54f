#pragma once

#include <cstdint>

namespace glimmertail {

// What a cell of the field holds. Anything greater than CellEmpty is an obstacle; the head's cell
// holds its heading (see Heading.h).
using Cell = std::int32_t;

inline constexpr Cell CellEmpty = 0;
inline constexpr Cell CellCandle = -1;  // a lit candle: food
inline constexpr Cell CellBody = 1;     // an unlit candle of the snake's body

inline constexpr bool IsObstacle(Cell cell) {
    return cell > CellEmpty;
}

}  // namespace glimmertail
