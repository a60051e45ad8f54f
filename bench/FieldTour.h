#pragma once

#include <array>
#include <cstdint>

#include "game/Grid.h"

namespace glimmertail::bench {

struct TourCell {
    int column = 0;
    int row = 0;
};

// A closed path through every cell of the field, each step to a neighbour, so that a snake of
// up to 815 segments laid along it can follow it for ever.
class FieldTour {
  public:
    FieldTour();

    const TourCell& At(int index) const { return cells_[Wrap(index)]; }
    // The heading that leads from the cell at index to the next one.
    std::int32_t HeadingAt(int index) const { return headings_[Wrap(index)]; }

  private:
    static std::size_t Wrap(int index) {
        return static_cast<std::size_t>(((index % FieldCells) + FieldCells) % FieldCells);
    }

    std::array<TourCell, FieldCells> cells_;
    std::array<std::int32_t, FieldCells> headings_;
};

}  // namespace glimmertail::bench
