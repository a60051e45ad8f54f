#pragma once

#include <string_view>

namespace glimmertail {

// What the player is told of a fault that carries no message of its own.
inline constexpr std::string_view UnexpectedError = "An unexpected error occurred.";

}  // namespace glimmertail
