#include "qt/widgets/ClassicDialog.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>

#include "qt/widgets/ClassicFont.h"
#include "qt/widgets/DesignColour.h"
#include "qt/widgets/DesignText.h"
#include "qt/widgets/DialogFrame.h"
#include "qt/widgets/PictureDensity.h"
#include "qt/widgets/ScreenCentre.h"

namespace glimmertail {

namespace {

const QString SidePicturePath = QStringLiteral(":/assets/SidePicture.jpg");

QRect Rect(const DesignRect& rect) {
    return {rect.left, rect.top, rect.width, rect.height};
}

// Lowered outside, raised inside: a groove of two one-pixel lines around the panel.
QFrame* MakePanel(QWidget* parent, const DesignRect& geometry) {
    auto* panel = new QFrame(parent);
    panel->setGeometry(Rect(geometry));
    panel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    panel->setLineWidth(1);
    panel->setMidLineWidth(0);
    panel->setAutoFillBackground(true);
    return panel;
}

// Stretched to its box; the picture itself comes at the first show.
QLabel* MakeSidePicture(QWidget* panel) {
    auto* picture = new QLabel(panel);
    picture->setGeometry(Rect(SidePicture));
    picture->setScaledContents(true);
    return picture;
}

void AddOkButton(QDialog* dialog, DesignPoint position) {
    auto* button = new QPushButton(DesignText(OkButtonText), dialog);
    button->setGeometry(position.x, position.y, ButtonWidth, ButtonHeight);
    button->setDefault(true);
    QObject::connect(button, &QPushButton::clicked, dialog, &QDialog::accept);
}

// Condenses a line too wide for the panel until it fits (NarrowestStretch).
void NarrowToFit(QLabel& label, int room) {
    QFont font = label.font();
    const int natural = QFontMetrics(font).horizontalAdvance(label.text());
    if (natural <= 0) {
        return;
    }
    for (int stretch = 100 * room / natural; label.width() > room && stretch >= NarrowestStretch;
         --stretch) {
        font.setStretch(stretch);
        label.setFont(font);
        label.adjustSize();
    }
}

}  // namespace

ClassicDialog::ClassicDialog(const ClassicBoxDesign& design, QWidget* parent) : QDialog(parent) {
    setWindowTitle(DesignText(design.caption));
    if (design.candleIcon) {
        setWindowIcon(IconAtEveryDensity(QStringLiteral(":/assets/Candle.ico")));
    }
    setFont(ClassicFont());
    setFixedSize(design.clientWidth, design.clientHeight);
    AskForCloseButtonOnly(*this);

    // Only the background and the text change: the button keeps its usual face, and the panel's
    // bevels keep their usual light and shadow.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ToQColor(ClassicBoxColour));
    colours.setColor(QPalette::WindowText, ToQColor(ClassicTextColour));
    setPalette(colours);

    panel_ = MakePanel(this, design.panel);
    sidePicture_ = MakeSidePicture(panel_);
    for (const PanelLine& line : design.lines) {
        AddLine(line);
    }
    AddOkButton(this, design.okButton);
}

void ClassicDialog::AddLine(const PanelLine& line) {
    auto* label = new QLabel(DesignText(line.text), panel_);
    label->setTextFormat(Qt::PlainText);
    label->move(line.at.x, line.at.y);
    label->adjustSize();
    const int room = panel_->contentsRect().right() + 1 - line.at.x;
    if (label->width() > room) {
        NarrowToFit(*label, room);
    }
}

void ClassicDialog::showEvent(QShowEvent* event) {
    // Loaded when first needed, so a game that never opens the box never pays for the picture
    // and its decoder. When it cannot be loaded the box simply stays empty.
    if (sidePicture_->pixmap().isNull()) {
        sidePicture_->setPixmap(
            QPixmap(AtDensity(SidePicturePath, DensityFor(devicePixelRatioF()))));
    }
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        CentreOnScreen(*this);
    }
}

}  // namespace glimmertail
