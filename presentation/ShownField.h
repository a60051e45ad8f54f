#pragma once

#include <span>
#include <vector>

#include "presentation/FieldGeometry.h"
#include "presentation/FieldPaint.h"
#include "session/FrontEnd.h"

namespace glimmertail {

// What to repaint after a change: the whole canvas, or the sprites (device pixels) of the cells
// that changed.
struct FieldRefresh {
    bool whole = false;
    std::span<const PixelRect> sprites;
};

// What the screen is known to show of the field, so that a tick repaints only the sprites the
// session says changed while the picture stays exactly that of a whole repaint. The changed
// cells are only enough while the screen shows the whole field laid out as now.
class ShownField {
  public:
    // What to repaint for the change, with the field laid out as now: everything when the session
    // says so, or while the screen is not known to show the field laid out this way. The sprites
    // stay valid until the next call.
    FieldRefresh Refresh(const FieldChange& change, const FieldGeometry& now);

    // Called for every paint of the field. A paint of the whole field makes its layout the one on
    // screen; a paint of part of it at another layout leaves the screen a mix of two pictures,
    // which the next refresh repaints whole.
    void Painted(const FieldPaint& paint);

  private:
    FieldGeometry shown_;
    bool known_ = false;
    std::vector<PixelRect> sprites_;  // kept from tick to tick, so a tick allocates nothing
};

}  // namespace glimmertail
