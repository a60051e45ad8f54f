/*
 * Remembers which layout the screen shows whole, so Refresh can return only the changed cells'
 * sprites and otherwise asks for a whole repaint.
 */
#include "presentation/ShownField.h"

namespace glimmertail {

FieldRefresh ShownField::Refresh(const FieldChange& change, const FieldGeometry& now) {
    if (change.whole || !known_ || !(now == shown_)) {
        return {true, {}};
    }
    sprites_.clear();
    for (const Square& cell : change.cells) {
        sprites_.push_back(now.SpriteRect(cell.column, cell.row));
    }
    return {false, sprites_};
}

void ShownField::Painted(const FieldPaint& paint) {
    if (paint.RenewsWholeField()) {
        shown_ = paint.Geometry();
        known_ = true;
    } else if (!(paint.Geometry() == shown_)) {
        known_ = false;
    }
}

}  // namespace glimmertail
