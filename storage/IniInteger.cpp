/*
 * Turns INI value text into a signed 32-bit number by taking an optional sign, then an optional
 * hexadecimal prefix, then adding up the digits in the base chosen; a stray character, no digits
 * or a result out of range gives nothing.
 */
#include "storage/IniInteger.h"

#include <limits>

namespace glimmertail {
namespace {

// Starting at base makes any character that is not a digit fail the last test, as letters do in
// base 10: 'c' gives 12, not below 10, so -1.
int DigitValue(char c, int base) {
    int value = base;
    if (c >= '0' && c <= '9') {
        value = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        value = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        value = c - 'A' + 10;
    }
    return value < base ? value : -1;
}

}  // namespace

std::optional<std::int32_t> ParseIniInteger(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.starts_with('$')) {
        base = 16;
        text.remove_prefix(1);
    } else if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) {
        return std::nullopt;
    }

    // Accumulating the magnitude in 64 bits and stopping just past the most negative value keeps
    // a long run of digits from overflowing.
    constexpr std::int64_t LargestMagnitude =
        -std::int64_t{std::numeric_limits<std::int32_t>::min()};
    std::int64_t magnitude = 0;
    for (char c : text) {
        const int digit = DigitValue(c, base);
        if (digit < 0) {
            return std::nullopt;
        }
        magnitude = magnitude * base + digit;
        // The limit is 2147483648, so "-2147483648" gets through here and is negated; "2147483648"
        // gets through too but fails the test below.
        if (magnitude > LargestMagnitude) {
            return std::nullopt;
        }
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace glimmertail
