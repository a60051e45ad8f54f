#include "session/Digits.h"

namespace glimmertail {

std::optional<std::uint64_t> DigitsValue(std::string_view text, std::uint64_t largest) {
    if (text.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Checked before each step, so that however many digits come, nothing overflows.
        if (value > largest / 10 || digit > largest - value * 10) {
            return std::nullopt;
        }
        value = value * 10 + digit;
    }
    return value;
}

}  // namespace glimmertail
