#pragma once

#include <QRect>
#include <QRegion>

#include "qt/widgets/FieldLayout.h"
#include "session/FrontEnd.h"

namespace glimmertail {

// Turns the cells the session says changed into the pixels to repaint, so that a tick repaints
// only those sprites while the picture stays exactly that of a whole repaint. The cells are only
// enough while the field on screen is laid out as it was at the last refresh.
class ShownBoard {
  public:
    // What to repaint for the change, with the field laid out as now; everything while the screen
    // is not known to show the field this way.
    QRegion AreaToRefresh(const FieldChange& change, const FieldLayout& layout, const QRect& whole);

    // Called for every paint of the field. A paint at another scale leaves the screen a mix of
    // two pictures: the next refresh then repaints everything.
    void Painted(const FieldLayout& layout);

  private:
    FieldLayout layout_;
    bool known_ = false;
};

}  // namespace glimmertail
