/*
 * Checks ParseIniInteger against a table of texts. It accepts decimal with one optional sign and
 * leading zeros, and hexadecimal after 0x, 0X or $ with the sign before the prefix. The result
 * must fit a signed 32-bit range. Anything out of range, empty, blank-padded, or holding a stray
 * character gives no value.
 */
#include "storage/IniInteger.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace glimmertail {
namespace {

TEST(IniInteger, ReadsDecimalAndHexadecimalWithin32Bits) {
    // The lowest value is written -2147483647 - 1 because 2147483648 does not fit an int before
    // negation. "-0x80000000" is accepted while "0x80000000" is not, so the range check takes the
    // sign into account.
    const std::vector<std::pair<std::string, std::optional<std::int32_t>>> cases = {
        {"42", 42},
        {"+5", 5},
        {"-7", -7},
        {"007", 7},
        {"0", 0},
        {"-0", 0},
        {"0x1F", 31},
        {"0X1F", 31},
        {"$1F", 31},
        {"$ff", 255},
        {"-0x1F", -31},
        {"+$10", 16},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"0x7FFFFFFF", 2147483647},
        {"-0x80000000", -2147483647 - 1},
        {"000000000000000000000000000042", 42},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"0x80000000", std::nullopt},
        {"0xFFFFFFFF", std::nullopt},
        {"99999999999", std::nullopt},
        {"99999999999999999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"1F", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"x1F", std::nullopt},
        {"0x+1F", std::nullopt},
        {"$-1F", std::nullopt},
        {"+-5", std::nullopt},
        {"- 5", std::nullopt},
        {"5 ", std::nullopt},
        {"1e3", std::nullopt},
        {"1.0", std::nullopt},
        {"0x1G", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ParseIniInteger(text), expected) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace glimmertail
