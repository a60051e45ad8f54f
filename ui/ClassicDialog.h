#pragma once

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QShowEvent>
#include <QSize>
#include <QString>

namespace glimmertail {

// The look the About and Help boxes share: maroon, a bevelled panel with the candle picture at its
// top left, white text, and an OK button that closes the box.
class ClassicDialog : public QDialog {
    Q_OBJECT

  public:
    QFrame* Panel1;
    QLabel* ProgramIcon;
    QPushButton* OKButton;

  protected:
    struct Layout {
        QString caption;
        QSize clientSize;
        QRect panel;
        QPoint okButton;  // on the dialog, not the panel
    };

    ClassicDialog(const Layout& layout, QWidget* parent);

    // A white one-line label on the panel, its text shown exactly as given.
    QLabel* AddPanelLabel(QPoint position, const QString& text);

    void showEvent(QShowEvent* event) override;
};

}  // namespace glimmertail
