#pragma once

#include <cstdint>
#include <string>

#include "game/OneBasedArray.h"

namespace glimmertail {

inline constexpr int ShownSlots = 10;  // what the Top 10 shows
inline constexpr int TableSlots = 11;  // plus the working slot for the game just finished
inline constexpr int WorkingSlot = 11;

// The best results, names with lengths, slot for slot. Slot 11 takes each finished game before
// ranking and carries the last player's name to the next run. Names are bytes, kept unchanged.
struct HighScoreTable {
    OneBasedArray<std::string, TableSlots> topNames;
    OneBasedArray<std::int32_t, TableSlots> topScores;
    std::string playerName;

    // Ranks all eleven slots in descending order of score (selection sort, strict comparison),
    // leaving the smallest in slot 11.
    void SortTop();
    // Puts a finished game into the working slot and ranks the table.
    void EnterResult(std::int32_t snakeLength);
};

}  // namespace glimmertail
