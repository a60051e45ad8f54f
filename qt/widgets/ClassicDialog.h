#pragma once

#include <QDialog>
#include <QShowEvent>

#include "presentation/DialogDesigns.h"

class QFrame;
class QLabel;

namespace glimmertail {

// The look the About and Help boxes share: maroon, a bevelled panel with the candle picture at its
// top left, white one-line texts on the panel, and an OK button that closes the box.
class ClassicDialog : public QDialog {
    Q_OBJECT

  protected:
    ClassicDialog(const ClassicBoxDesign& design, QWidget* parent);

    void showEvent(QShowEvent* event) override;

  private:
    void AddLine(const PanelLine& line);

    QFrame* panel_;
    QLabel* sidePicture_;
};

}  // namespace glimmertail
