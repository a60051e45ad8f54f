/*
 * Checks how HighScoreTable ranks results. SortTop orders slots 1 through TableSlots by score,
 * highest first. EnterResult places playerName with a score against the ten ranked slots, and slot
 * 11 holds whatever falls out. Tables are built with TableOf and read back slot by slot through
 * EntriesOf, so each expectation compares whole lists of name and score pairs.
 */
#include "scores/HighScoreTable.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/TableOf.h"

namespace glimmertail {
namespace {

using testing::Entry;
using testing::TableOf;

// Slots start at 1 and run through TableSlots inclusive, so the list holds one pair per slot, with
// slot 11 last.
std::vector<Entry> EntriesOf(const HighScoreTable& table) {
    std::vector<Entry> entries;
    for (int slot = 1; slot <= TableSlots; ++slot) {
        entries.emplace_back(table.topNames[slot], table.topScores[slot]);
    }
    return entries;
}

TEST(HighScoreTable, TheWorkedExampleSwapsEqualScoresAndDropsFNotJ) {
    HighScoreTable table = TableOf({{"A", 9},
                                    {"B", 7},
                                    {"C", 5},
                                    {"D", 5},
                                    {"E", 3},
                                    {"F", 1},
                                    {"G", 1},
                                    {"H", 1},
                                    {"I", 1},
                                    {"J", 1},
                                    {"N", 6}});
    table.SortTop();
    // Equal scores do not keep their input order: D comes before C, and F, the first of the five
    // ones, ends in slot 11.
    const std::vector<Entry> expected = {{"A", 9}, {"B", 7}, {"N", 6}, {"D", 5}, {"C", 5}, {"E", 3},
                                         {"G", 1}, {"H", 1}, {"I", 1}, {"J", 1}, {"F", 1}};
    EXPECT_EQ(EntriesOf(table), expected);
}

TEST(HighScoreTable, ARankedTableStaysPutAndSlot11HoldsTheSmallest) {
    HighScoreTable table = TableOf({{"a", 10},
                                    {"b", 9},
                                    {"c", 8},
                                    {"d", 7},
                                    {"e", 6},
                                    {"f", 5},
                                    {"g", 4},
                                    {"h", 3},
                                    {"i", 2},
                                    {"j", 1},
                                    {"k", 0}});
    const auto before = EntriesOf(table);
    table.SortTop();
    EXPECT_EQ(EntriesOf(table), before);

    HighScoreTable reversed = TableOf({{"k", 0},
                                       {"j", 1},
                                       {"i", 2},
                                       {"h", 3},
                                       {"g", 4},
                                       {"f", 5},
                                       {"e", 6},
                                       {"d", 7},
                                       {"c", 8},
                                       {"b", 9},
                                       {"a", 10}});
    reversed.SortTop();
    // All scores are distinct, so a full descending order leaves the smallest, k with 0, in slot
    // 11.
    for (int slot = 1; slot < TableSlots; ++slot) {
        EXPECT_GE(reversed.topScores[slot], reversed.topScores[slot + 1]);
    }
    EXPECT_EQ(reversed.topNames[11], "k");
    EXPECT_EQ(reversed.topScores[11], 0);
}

TEST(HighScoreTable, AResultEqualToSlot10StaysOutAndAGreaterOneGetsIn) {
    // Ten equal scores fill slots 1 to 10; naming slot 10 "last" shows whether the new result
    // displaced it.
    std::vector<Entry> tenFives(10, Entry{"old", 5});
    tenFives[9].first = "last";

    HighScoreTable equal = TableOf(tenFives);
    equal.playerName = "new";
    // A 5 does not beat slot 10's 5, so new lands in slot 11 and last keeps slot 10.
    equal.EnterResult(5);
    EXPECT_EQ(equal.topNames[11], "new");
    EXPECT_EQ(equal.topNames[10], "last");

    HighScoreTable greater = TableOf(tenFives);
    greater.playerName = "new";
    // A 6 tops all ten fives and takes slot 1, pushing one five down to slot 11.
    greater.EnterResult(6);
    EXPECT_EQ(greater.topNames[1], "new");
    EXPECT_EQ(greater.topScores[1], 6);
    EXPECT_EQ(greater.topScores[11], 5);
}

TEST(HighScoreTable, AnyRealResultBeatsTheEmptySlots) {
    HighScoreTable table = TableOf({{"Anna", 4}});
    table.playerName = "Bo";
    table.EnterResult(1);
    EXPECT_EQ(table.topNames[1], "Anna");
    EXPECT_EQ(table.topNames[2], "Bo");
    EXPECT_EQ(table.topScores[2], 1);
    // The unfilled slots read "-", and Bo's 1 still ranks above them, so slot 11 keeps "-".
    EXPECT_EQ(table.topNames[11], "-");
}

TEST(HighScoreTable, TheSamePlayerMayHoldManySlotsAndAnEmptyNameIsKept) {
    HighScoreTable table = TableOf({});
    table.playerName = "Anna";
    table.EnterResult(7);
    // The same name entered twice takes two slots; nothing merges repeats of one player.
    table.EnterResult(7);
    // An empty playerName is entered as it is, with no default put in its place.
    table.playerName = "";
    table.EnterResult(3);
    EXPECT_EQ(table.topNames[1], "Anna");
    EXPECT_EQ(table.topNames[2], "Anna");
    EXPECT_EQ(table.topScores[2], 7);
    EXPECT_EQ(table.topNames[3], "");
    EXPECT_EQ(table.topScores[3], 3);
}

}  // namespace
}  // namespace glimmertail
