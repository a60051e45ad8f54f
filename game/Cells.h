#pragma once

#include <cstdint>

namespace glimmertail {

// What a cell of the field holds. Anything greater than CellEmpty is an obstacle.
using Cell = std::int32_t;

inline constexpr Cell CellEmpty = 0;
inline constexpr Cell CellCandle = -1;  // a lit candle: food
inline constexpr Cell CellBody = 1;     // an unlit candle of the snake's body

// Headings are the arrow keys' virtual-key codes; the head's cell holds its heading.
inline constexpr std::int32_t VK_LEFT = 37;
inline constexpr std::int32_t VK_UP = 38;
inline constexpr std::int32_t VK_RIGHT = 39;
inline constexpr std::int32_t VK_DOWN = 40;

inline constexpr bool IsObstacle(Cell cell) {
    return cell > CellEmpty;
}

}  // namespace glimmertail
