#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace glimmertail {

// The value of text that is decimal digits and nothing else, at least one of them, when it is no
// more than the largest allowed. Leading zeros count for nothing.
std::optional<std::uint64_t> DigitsValue(std::string_view text, std::uint64_t largest);

}  // namespace glimmertail
