#include "qt/widgets/ShownBoard.h"

#include "qt/widgets/BoardPainter.h"

namespace glimmertail {

QRegion ShownBoard::AreaToRefresh(const Grid& board, const FieldLayout& layout,
                                  const QRect& whole) {
    const QRegion area =
        known_ && layout == layout_ ? ChangedArea(shown_, board, layout) : QRegion(whole);
    shown_ = board;
    layout_ = layout;
    known_ = true;
    return area;
}

void ShownBoard::Painted(const Grid& board, const FieldLayout& layout) {
    if (!(board == shown_) || !(layout == layout_)) {
        known_ = false;
    }
}

}  // namespace glimmertail
