// The cells two boards differ in: each one found, column by column and top to bottom within a
// column, wherever it lies, at the field's ends and where one column meets the next.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "game/Grid.h"

namespace glimmertail {
namespace {

TEST(GridDifferences, AreEveryChangedCellInColumnOrder) {
    struct Case {
        const char* what;
        std::vector<Square> changed;  // in the order expected
    };
    const Case cases[] = {
        {"none", {}},
        {"the first cell", {{1, 1}}},
        {"the last cell", {{FieldColumns, FieldRows}}},
        {"a column's foot and the next one's head", {{5, FieldRows}, {6, 1}}},
        {"a step's three cells, far apart", {{2, 7}, {17, 11}, {17, 12}}},
        {"a whole column",
         [] {
             std::vector<Square> column;
             for (int row = 1; row <= FieldRows; ++row) {
                 column.push_back({9, row});
             }
             return column;
         }()},
    };
    for (const Case& c : cases) {
        Grid before;
        before.At(3, 3) = CellCandle;  // the same on both: never a difference
        Grid after = before;
        for (const Square& cell : c.changed) {
            after.At(cell) = CellBody;
        }
        EXPECT_EQ(before.Differences(after), c.changed) << c.what;
        EXPECT_EQ(after.Differences(before), c.changed) << c.what;
    }
}

TEST(GridDifferences, FindEveryCellOfRandomBoards) {
    std::mt19937 dice(5);
    for (int round = 0; round < 50; ++round) {
        const int percent = round % 5 * 25;  // from no change to every cell
        Grid before;
        Grid after;
        std::vector<Square> expected;
        for (int column = 1; column <= FieldColumns; ++column) {
            for (int row = 1; row <= FieldRows; ++row) {
                before.At(column, row) = std::uniform_int_distribution<int>(-1, 1)(dice);
                after.At(column, row) = before.At(column, row);
                if (std::uniform_int_distribution<int>(0, 99)(dice) < percent) {
                    after.At(column, row) = before.At(column, row) + 2;
                    expected.push_back({column, row});
                }
            }
        }
        EXPECT_EQ(before.Differences(after), expected) << "round " << round;
    }
}

}  // namespace
}  // namespace glimmertail
