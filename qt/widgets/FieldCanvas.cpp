#include "qt/widgets/FieldCanvas.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPalette>

#include <utility>

namespace glimmertail {

FieldCanvas::FieldCanvas(PaintHandler onPaint, QWidget* parent)
    : QWidget(parent), onPaint_(std::move(onPaint)) {
    // Every paint starts from black; the backing store shows each frame in one piece.
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
}

void FieldCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (onPaint_) {
        onPaint_(painter, event->region());
    }
}

}  // namespace glimmertail
