// The About and Help boxes as a player sees them: every line of text shown whole, in white, on the
// panel and clear of the others; the side picture; the maroon look; the same place every time; OK.

#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <memory>

#include "qt/widgets/AboutBox.h"
#include "qt/widgets/HelpBox.h"
#include "tests/qt/DialogTestSupport.h"

using namespace glimmertail;
using namespace glimmertail::testing;

namespace {

// Checks the About and Help boxes as they appear on screen. Each test slot runs once per box,
// using the rows from AddBothBoxes, and builds the box with MakeDialog. Most slots show the box,
// grab a screenshot with ShowAndGrab, and use FindPanel to split its labels into the side picture
// and the text lines. LineFaults gathers every text fault into one list, so a single failure
// reports all of them. Maroon is the background colour expected around the panel and inside it.
const QColor Maroon(0x80, 0x00, 0x00);

std::unique_ptr<QDialog> MakeDialog(const QString& which) {
    // Any name other than "About" gives a HelpBox.
    if (which == QLatin1String("About")) {
        return std::make_unique<AboutBox>();
    }
    return std::make_unique<HelpBox>();
}

void AddBothBoxes() {
    // Every _data slot except closes_data uses this one "which" column with its two rows.
    QTest::addColumn<QString>("which");
    QTest::newRow("About") << QStringLiteral("About");
    QTest::newRow("Help") << QStringLiteral("Help");
}

// The box's labels: the side picture is the one without text, and the panel is what it sits on.
struct Panel {
    QWidget* frame = nullptr;
    QLabel* picture = nullptr;
    QList<QLabel*> lines;
};

Panel FindPanel(const QDialog& dialog) {
    Panel panel;
    // A label with empty text is taken as the picture; if there are several, the last one found is
    // kept.
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->text().isEmpty()) {
            panel.picture = label;
        } else {
            panel.lines << label;
        }
    }
    // With no picture, frame stays null, and the test slots check for that before using it.
    if (panel.picture != nullptr) {
        panel.frame = panel.picture->parentWidget();
    }
    return panel;
}

// Shows the box and gives what it looks like; keeps the picture for a person to look over.
QImage ShowAndGrab(QDialog& dialog, const QString& which) {
    dialog.show();
    // Gives a null image if the window never appears; callers check with QVERIFY(!shown.isNull()).
    if (!QTest::qWaitForWindowExposed(&dialog)) {
        return {};
    }
    return SaveScreenshot(dialog, which.toLower());
}

// The part of the screenshot a widget covers.
QRect AreaIn(const QDialog& dialog, const QWidget& widget) {
    // The screenshot's origin is the dialog's top-left corner, so the widget's origin is mapped
    // into dialog coordinates.
    return QRect(widget.mapTo(&dialog, QPoint(0, 0)), widget.size());
}

bool HasWhitePixel(const QImage& image, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // A pixel counts as white when every channel is above 230, so anti-aliased text such
            // as (235, 240, 250) still passes. The scan stops at the first match.
            if (qRed(pixel) > 230 && qGreen(pixel) > 230 && qBlue(pixel) > 230) {
                return true;
            }
        }
    }
    return false;
}

// Everything that keeps a line of text from being read whole, so that one run names them all.
QStringList LineFaults(const QDialog& dialog, const Panel& panel, const QImage& shown) {
    QStringList faults;
    // This rectangle is in the frame's own coordinates, and so is the geometry of a line whose
    // parent is the frame.
    const QRect inside = panel.frame->contentsRect();
    for (const QLabel* line : panel.lines) {
        const QString name = '"' + line->text() + '"';
        // A line on some other parent has geometry in that parent's coordinates, so the remaining
        // checks would be meaningless and are skipped.
        if (line->parentWidget() != panel.frame) {
            faults << name + " is not on the panel";
            continue;
        }
        const QFontMetrics metrics(line->font());
        // For example, text 210 pixels wide in a label 200 pixels wide is reported as cut off.
        if (metrics.horizontalAdvance(line->text()) > line->contentsRect().width() ||
            metrics.height() > line->contentsRect().height()) {
            faults << name + " is cut off by its own label";
        }
        if (!inside.contains(line->geometry())) {
            faults << name + " reaches outside the panel";
        }
        if (!HasWhitePixel(shown, AreaIn(dialog, *line))) {
            faults << name + " is not drawn in white";
        }
    }
    // The picture is added so that text covering it also counts. Each pair is tested once (i < j),
    // and the picture shows as "" in a message.
    QList<const QLabel*> all(panel.lines.begin(), panel.lines.end());
    all << panel.picture;
    for (qsizetype i = 0; i < all.size(); ++i) {
        for (qsizetype j = i + 1; j < all.size(); ++j) {
            if (all[i]->geometry().intersects(all[j]->geometry())) {
                faults << '"' + all[i]->text() + "\" overlaps \"" + all[j]->text() + '"';
            }
        }
    }
    return faults;
}

}  // namespace

class AboutHelpTest : public QObject {
    Q_OBJECT

  private slots:
    void showsEveryLineWholeOnThePanel_data() { AddBothBoxes(); }

    void showsEveryLineWholeOnThePanel() {
        QFETCH(QString, which);
        const std::unique_ptr<QDialog> dialog = MakeDialog(which);
        const QImage shown = ShowAndGrab(*dialog, which);
        QVERIFY(!shown.isNull());
        const Panel panel = FindPanel(*dialog);
        QVERIFY2(panel.frame != nullptr, "no side picture");
        QVERIFY2(!panel.lines.isEmpty(), "no text");
        const QStringList faults = LineFaults(*dialog, panel, shown);
        // All faults are joined on separate lines in the failure message.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    void showsTheSidePicture_data() { AddBothBoxes(); }

    void showsTheSidePicture() {
        QFETCH(QString, which);
        const std::unique_ptr<QDialog> dialog = MakeDialog(which);
        const QImage shown = ShowAndGrab(*dialog, which);
        QVERIFY(!shown.isNull());
        const Panel panel = FindPanel(*dialog);
        QVERIFY(panel.picture != nullptr);
        const QRect area = AreaIn(*dialog, *panel.picture);
        QVERIFY2(panel.frame->contentsRect().contains(panel.picture->geometry()),
                 "the picture reaches outside the panel");
        // The resource is scaled to the size it has on screen and compared pixel for pixel. Both
        // sides are converted to RGB32 so that format differences do not fail the comparison.
        const QImage picture = QImage(QStringLiteral(":/assets/SidePicture.jpg"))
                                   .scaled(area.size())
                                   .convertToFormat(QImage::Format_RGB32);
        QVERIFY(!picture.isNull());
        QCOMPARE(shown.copy(area).convertToFormat(QImage::Format_RGB32), picture);
    }

    void sharesTheMaroonLook_data() { AddBothBoxes(); }

    void sharesTheMaroonLook() {
        QFETCH(QString, which);
        const std::unique_ptr<QDialog> dialog = MakeDialog(which);
        // A fixed size means the minimum and maximum sizes are equal.
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
        QVERIFY(OkButtonOf(*dialog) != nullptr);
        QVERIFY(OkButtonOf(*dialog)->isDefault());

        const QImage image = ShowAndGrab(*dialog, which);
        QVERIFY(!image.isNull());

        // Background around the panel and inside it, below the last line.
        const QRect panel = FindPanel(*dialog).frame->geometry();
        // Pixel (2, 2) lies near the box's corner, outside the panel.
        QCOMPARE(QColor(image.pixel(2, 2)), Maroon);
        QCOMPARE(QColor(image.pixel(panel.center().x(), panel.bottom() - 6)), Maroon);

        // Lowered outside, raised inside: shadow over light along the top, light under shadow
        // along the bottom.
        const int x = panel.center().x();
        // Grey values from the panel's outer and inner edge rows, taken at its horizontal centre.
        const int topOuter = qGray(image.pixel(x, panel.top()));
        const int topInner = qGray(image.pixel(x, panel.top() + 1));
        const int bottomInner = qGray(image.pixel(x, panel.bottom() - 1));
        const int bottomOuter = qGray(image.pixel(x, panel.bottom()));
        QVERIFY2(topOuter < topInner, "top edge is not lowered outside, raised inside");
        QVERIFY2(bottomOuter > bottomInner, "bottom edge is not lowered outside, raised inside");

        // The OK button below the panel, inside the box.
        const QRect ok = OkButtonOf(*dialog)->geometry();
        // OK must lie within the box and clear of the panel.
        QVERIFY2(dialog->rect().contains(ok), "the OK button reaches outside the box");
        QVERIFY2(!ok.intersects(panel), "the OK button covers the panel");
    }

    void opensInTheSamePlaceEachTime_data() { AddBothBoxes(); }

    void opensInTheSamePlaceEachTime() {
        QFETCH(QString, which);
        const std::unique_ptr<QDialog> dialog = MakeDialog(which);
        // Uses the default QtFrameOf for the frame, so no window manager is needed.
        const QString fault = PlacementFault(*dialog);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void closes_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<Closing>("way");
        QTest::addColumn<int>("result");
        for (const QString& which : {QStringLiteral("About"), QStringLiteral("Help")}) {
            const QByteArray prefix = which.toLatin1();
            QTest::newRow(prefix + " OK button")
                << which << Closing::OkButton << int(QDialog::Accepted);
            QTest::newRow(prefix + " Return key")
                << which << Closing::ReturnKey << int(QDialog::Accepted);
            QTest::newRow(prefix + " Enter key")
                << which << Closing::EnterKey << int(QDialog::Accepted);
            QTest::newRow(prefix + " close box")
                << which << Closing::CloseBox << int(QDialog::Rejected);
        }
    }

    void closes() {
        QFETCH(QString, which);
        QFETCH(Closing, way);
        QFETCH(int, result);
        const std::unique_ptr<QDialog> dialog = MakeDialog(which);

        // ExecAndAnswer gives -1 if the box is still open after five seconds, which matches none
        // of the expected results.
        QCOMPARE(ExecAndAnswer(*dialog, [&] { Close(*dialog, way); }), result);
        // Whatever the result, the box must no longer be shown.
        QVERIFY(!dialog->isVisible());
    }
};

QTEST_MAIN(AboutHelpTest)
#include "AboutHelpTest.moc"
