#include "HighScoreTable.h"

#include <utility>

namespace glimmertail {

void HighScoreTable::SortTop() {
    // A swap sends the displaced entry to where the maximum was, so equal scores may trade
    // places: the table has always ranked this way, and players' files reflect it.
    for (int i = 1; i <= ShownSlots; ++i) {
        std::int32_t best = TopScores[i];
        int pick = i;
        for (int j = i + 1; j <= TableSlots; ++j) {
            if (TopScores[j] > best) {
                best = TopScores[j];
                pick = j;
            }
        }
        if (pick != i) {
            std::swap(TopScores[i], TopScores[pick]);
            std::swap(TopNames[i], TopNames[pick]);
        }
    }
}

void HighScoreTable::EnterResult(std::int32_t snakeLength) {
    TopScores[WorkingSlot] = snakeLength;
    TopNames[WorkingSlot] = PlayerName;
    SortTop();
}

}  // namespace glimmertail
