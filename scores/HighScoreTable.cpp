#include "scores/HighScoreTable.h"

#include <utility>

namespace glimmertail {

void HighScoreTable::SortTop() {
    // Selection by swapping: the displaced entry goes where the maximum was, so equal scores may
    // trade places (HighScoreTableTest.TheWorkedExampleSwapsEqualScoresAndDropsFNotJ).
    for (int i = 1; i <= ShownSlots; ++i) {
        std::int32_t best = topScores[i];
        int pick = i;
        for (int j = i + 1; j <= TableSlots; ++j) {
            if (topScores[j] > best) {
                best = topScores[j];
                pick = j;
            }
        }
        if (pick != i) {
            std::swap(topScores[i], topScores[pick]);
            std::swap(topNames[i], topNames[pick]);
        }
    }
}

void HighScoreTable::EnterResult(std::int32_t snakeLength) {
    topScores[WorkingSlot] = snakeLength;
    topNames[WorkingSlot] = playerName;
    SortTop();
}

}  // namespace glimmertail
