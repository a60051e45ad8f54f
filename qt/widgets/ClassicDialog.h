#pragma once

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QShowEvent>
#include <QSize>
#include <QString>

#include <vector>

class QFrame;
class QLabel;

namespace glimmertail {

// The look the About and Help boxes share: maroon, a bevelled panel with the candle picture at its
// top left, white one-line texts on the panel, and an OK button that closes the box.
class ClassicDialog : public QDialog {
    Q_OBJECT

  protected:
    // One line of text, shown exactly as given, trailing blanks and all.
    struct PanelLine {
        QPoint position;  // on the panel
        QString text;
    };

    struct Layout {
        QString caption;
        QSize clientSize;
        QRect panel;
        QPoint okButton;  // on the dialog, not the panel
        std::vector<PanelLine> lines;
    };

    ClassicDialog(const Layout& layout, QWidget* parent);

    void showEvent(QShowEvent* event) override;

  private:
    void AddLine(const PanelLine& line);

    QFrame* panel_;
    QLabel* sidePicture_;
};

}  // namespace glimmertail
