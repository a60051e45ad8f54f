#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <vector>

#include "game/Cells.h"

namespace glimmertail {

inline constexpr int FieldColumns = 34;
inline constexpr int FieldRows = 24;
inline constexpr int FieldCells = FieldColumns * FieldRows;

inline constexpr bool InsideField(int column, int row) {
    return column >= 1 && column <= FieldColumns && row >= 1 && row <= FieldRows;
}

// A cell's place on the field: column 1 at the left, row 1 at the top.
struct Square {
    int column = 0;
    int row = 0;

    bool operator==(const Square&) const = default;
};

inline constexpr bool InsideField(Square square) {
    return InsideField(square.column, square.row);
}

// The 34 x 24 field's cells, addressed [column, row] from [1, 1] at the top left.
class Grid {
  public:
    Cell& At(int column, int row) { return cells_[Index(column, row)]; }
    Cell At(int column, int row) const { return cells_[Index(column, row)]; }
    Cell& At(Square square) { return At(square.column, square.row); }
    Cell At(Square square) const { return At(square.column, square.row); }

    bool operator==(const Grid&) const = default;

    // The cells where this grid and another hold different codes, column by column.
    std::vector<Square> Differences(const Grid& other) const {
        std::vector<Square> cells;
        // A step changes two or three cells: whole columns are compared at once, and only a
        // column that differs is looked through.
        for (std::size_t first = 0; first < cells_.size(); first += FieldRows) {
            const auto column = cells_.begin() + static_cast<std::ptrdiff_t>(first);
            const auto otherColumn = other.cells_.begin() + static_cast<std::ptrdiff_t>(first);
            if (std::equal(column, column + FieldRows, otherColumn)) {
                continue;
            }
            for (std::size_t i = first; i < first + FieldRows; ++i) {
                if (cells_[i] != other.cells_[i]) {
                    const int index = static_cast<int>(i);
                    cells.push_back({index / FieldRows + 1, index % FieldRows + 1});
                }
            }
        }
        return cells;
    }

  private:
    // Column first, as the field has always been laid out.
    static std::size_t Index(int column, int row) {
        assert(InsideField(column, row));
        return static_cast<std::size_t>((column - 1) * FieldRows + (row - 1));
    }

    std::array<Cell, FieldCells> cells_{};
};

}  // namespace glimmertail
