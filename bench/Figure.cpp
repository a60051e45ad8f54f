/*
 * Judges a figure against its target once both are rounded to the printed decimals, then prints
 * its line.
 */
#include "bench/Figure.h"

#include <cmath>
#include <cstdio>

namespace glimmertail::bench {
namespace {

double Rounded(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

}  // namespace

bool Figure::Met() const {
    // A NaN value, which marks a void measurement, never meets its limit.
    if (std::isnan(value)) {
        return false;
    }
    // For example, 0.04 at one decimal rounds to 0.0, so it meets an AtMost limit of 0.0.
    const double shown = Rounded(value, decimals);
    const double limitValue = Rounded(target, decimals);
    return limit == Limit::AtMost ? shown <= limitValue : shown < limitValue;
}

void Figure::Print() const {
    std::printf("%s %.*f %s target %s %.*f %s\n", name.c_str(), decimals, value, unit.c_str(),
                limit == Limit::AtMost ? "<=" : "<", decimals, target, Met() ? "met" : "MISSED");
}

}  // namespace glimmertail::bench
