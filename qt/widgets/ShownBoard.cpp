/*
 * Decides whether a refresh covers the whole field or only the changed cells' sprite rectangles,
 * and remembers the layout it last refreshed under.
 */
#include "qt/widgets/ShownBoard.h"

namespace glimmertail {

QRegion ShownBoard::AreaToRefresh(const FieldChange& change, const FieldLayout& layout,
                                  const QRect& whole) {
    QRegion area;
    if (change.whole || !known_ || !(layout == layout_)) {
        area = whole;
    } else {
        for (const Square& cell : change.cells) {
            area += layout.SpriteRect(cell.column, cell.row);
        }
    }
    // Kept for the next change, so a change of scale forces one whole refresh.
    layout_ = layout;
    known_ = true;
    return area;
}

void ShownBoard::Painted(const FieldLayout& layout) {
    if (!(layout == layout_)) {
        known_ = false;
    }
}

}  // namespace glimmertail
