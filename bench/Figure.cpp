#include "Figure.h"

#include <cmath>
#include <cstdio>

namespace glimmertail::bench {
namespace {

double Rounded(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

const char* Operator(Limit limit) {
    switch (limit) {
        case Limit::AtMost:
            return "<=";
        case Limit::Under:
            return "<";
        case Limit::AtLeast:
            return ">=";
    }
    return "?";
}

}  // namespace

bool Figure::Met() const {
    const double shown = Rounded(value, decimals);
    const double limitValue = Rounded(target, decimals);
    if (std::isnan(value)) {
        return false;
    }
    switch (limit) {
        case Limit::AtMost:
            return shown <= limitValue;
        case Limit::Under:
            return shown < limitValue;
        case Limit::AtLeast:
            return shown >= limitValue;
    }
    return false;
}

std::string Figure::Line() const {
    return name + " " + Fixed(value, decimals) + " " + unit + " target " + Operator(limit) + " " +
           Fixed(target, decimals) + " " + (Met() ? "met" : "MISSED");
}

}  // namespace glimmertail::bench
