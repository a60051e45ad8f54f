#pragma once

#include <QRect>
#include <QRegion>

#include "game/Grid.h"

namespace glimmertail {

// Keeps track of which board the field on screen shows, so that a tick repaints only the
// sprites that changed while the picture stays exactly that of a whole repaint.
class ShownBoard {
  public:
    // What to repaint so that the screen shows the board; from then on the screen is taken to
    // show it. Everything, while what the screen shows is not known.
    QRegion AreaToRefresh(const Grid& board, const QRect& whole);

    // Called for every paint of the board. A paint of a board other than the one on screen (a
    // new game painted before its first tick, say) leaves the screen a mix of two boards: the
    // next refresh then repaints everything.
    void Painted(const Grid& board);

  private:
    Grid shown_;
    bool known_ = false;
};

}  // namespace glimmertail
