/*
 * Tracks the board shown on screen, so each tick repaints only the changed region.
 */
#include "ShownBoard.h"

#include "BoardPainter.h"

namespace glimmertail {

QRegion ShownBoard::AreaToRefresh(const Grid& board, const QRect& whole) {
    // Before any board is known, the whole canvas is refreshed.
    const QRegion area = known_ ? ChangedArea(shown_, board) : QRegion(whole);
    shown_ = board;
    known_ = true;
    return area;
}

void ShownBoard::Painted(const Grid& board) {
    if (!(board == shown_)) {
        known_ = false;
    }
}

}  // namespace glimmertail
