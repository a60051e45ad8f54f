#pragma once

#include <QRect>
#include <QRegion>

#include "game/Grid.h"
#include "qt/widgets/FieldLayout.h"

namespace glimmertail {

// Keeps track of which board the field on screen shows, and where, so that a tick repaints
// only the sprites that changed while the picture stays exactly that of a whole repaint.
class ShownBoard {
  public:
    // What to repaint so that the screen shows the board as the layout places it; from then
    // on the screen is taken to show it. Everything, while what the screen shows is not known.
    QRegion AreaToRefresh(const Grid& board, const FieldLayout& layout, const QRect& whole);

    // Called for every paint of the board. A paint of a board other than the one on screen (a
    // new game painted before its first tick, say), or at another scale, leaves the screen a
    // mix of two pictures: the next refresh then repaints everything.
    void Painted(const Grid& board, const FieldLayout& layout);

  private:
    Grid shown_;
    FieldLayout layout_;
    bool known_ = false;
};

}  // namespace glimmertail
