#pragma once

#include <string>

namespace glimmertail::bench {

// How a figure must stand against its limit.
enum class Limit { AtMost, Under };

// One measured figure and its limit, printed as the line scripts/bench counts:
// "<name> <value> <unit> target <op> <target> <met|MISSED>".
struct Figure {
    std::string name;
    double value = 0;
    std::string unit;
    Limit limit = Limit::AtMost;
    double target = 0;
    int decimals = 2;  // the figure is judged as printed, so a limit of 0.0 means "rounds to 0.0"

    bool Met() const;
    // Prints the figure's line on stdout.
    void Print() const;
};

}  // namespace glimmertail::bench
