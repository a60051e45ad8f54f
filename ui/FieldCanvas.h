#pragma once

#include <QWidget>

#include <functional>

class QPainter;

namespace glimmertail {

// The black client area under the menu bar; its owner draws the field on it.
class FieldCanvas final : public QWidget {
    Q_OBJECT

  public:
    using PaintHandler = std::function<void(QPainter&)>;

    explicit FieldCanvas(PaintHandler onPaint, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    PaintHandler onPaint_;
};

}  // namespace glimmertail
