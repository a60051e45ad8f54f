#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace glimmertail {

// Reads a whole INI value as a signed 32-bit number: decimal with an optional sign, or
// hexadecimal after "$", "0x" or "0X" (the sign goes first: "-0x1F" is -31). Nothing for any
// other text, including numbers out of range.
std::optional<std::int32_t> ParseIniInteger(std::string_view text);

}  // namespace glimmertail
