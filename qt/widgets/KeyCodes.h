#pragma once

#include <QKeyEvent>

#include <cstdint>

namespace glimmertail {

// The game's controls speak Windows virtual-key codes; this is the one place Qt keys become them.
inline constexpr std::int32_t VK_PAUSE = 19;
inline constexpr std::int32_t VK_LEFT = 37;
inline constexpr std::int32_t VK_UP = 38;
inline constexpr std::int32_t VK_RIGHT = 39;
inline constexpr std::int32_t VK_DOWN = 40;
inline constexpr std::int32_t VK_ADD = 107;
inline constexpr std::int32_t VK_SUBTRACT = 109;
inline constexpr std::int32_t VK_F2 = 113;
inline constexpr std::int32_t VK_OEM_PLUS = 187;
inline constexpr std::int32_t VK_OEM_MINUS = 189;

// The virtual-key code of a pressed key, or 0 for a key the game does not know.
std::int32_t VirtualKeyOf(const QKeyEvent& event);

}  // namespace glimmertail
