#include "FieldTour.h"

#include "game/Cells.h"

namespace glimmertail::bench {
namespace {

std::int32_t HeadingBetween(const TourCell& from, const TourCell& to) {
    if (to.column < from.column) {
        return VK_LEFT;
    }
    if (to.column > from.column) {
        return VK_RIGHT;
    }
    return to.row < from.row ? VK_UP : VK_DOWN;
}

}  // namespace

FieldTour::FieldTour() {
    // Along the top row, then back and forth over columns 2 to 34 row by row (an even number of
    // rows ends at column 2), and home up column 1.
    std::size_t next = 0;
    for (int column = 1; column <= FieldColumns; ++column) {
        cells_[next++] = {column, 1};
    }
    for (int row = 2; row <= FieldRows; ++row) {
        const bool leftwards = row % 2 == 0;
        for (int step = 0; step < FieldColumns - 1; ++step) {
            const int column = leftwards ? FieldColumns - step : 2 + step;
            cells_[next++] = {column, row};
        }
    }
    for (int row = FieldRows; row >= 2; --row) {
        cells_[next++] = {1, row};
    }
    for (int index = 0; index < FieldCells; ++index) {
        headings_[Wrap(index)] = HeadingBetween(At(index), At(index + 1));
    }
}

}  // namespace glimmertail::bench
