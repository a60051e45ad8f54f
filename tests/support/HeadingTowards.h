#pragma once

#include <optional>

#include "game/Grid.h"
#include "game/Heading.h"

namespace glimmertail::testing {

// The heading that takes one step from `from` to `to`, or nothing when they are not neighbours.
inline constexpr std::optional<Heading> HeadingTowards(Square from, Square to) {
    for (Heading heading : {Heading::Left, Heading::Up, Heading::Right, Heading::Down}) {
        if (Neighbour(from, heading) == to) {
            return heading;
        }
    }
    return std::nullopt;
}

}  // namespace glimmertail::testing
