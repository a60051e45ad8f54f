#pragma once

#include <QWidget>

#include <functional>

class QPainter;
class QRegion;

namespace glimmertail {

// The black client area under the menu bar; its owner draws the field on it.
class FieldCanvas final : public QWidget {
    Q_OBJECT

  public:
    // Draws the part of the field in the region; the painter is clipped to it over black.
    using PaintHandler = std::function<void(QPainter&, const QRegion&)>;

    explicit FieldCanvas(PaintHandler onPaint, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    PaintHandler onPaint_;
};

}  // namespace glimmertail
