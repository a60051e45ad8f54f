/*
 * Checks the About and Help dialogs against a fixed design: window and panel geometry, each
 * label's place, text and format, then the maroon look read from a screenshot, centring on every
 * show, and the four ways each dialog can be closed. The data-driven tests name a dialog by text,
 * and MakeDialog turns that text into a fresh dialog for each row. LabelMismatches gathers every
 * layout difference into one list instead of stopping at the first. The screenshot checks read
 * pixels in the dialog's own coordinates, the same ones Panel1's geometry uses.
 */
#include <QColor>
#include <QImage>
#include <QTest>

#include <memory>
#include <vector>

#include "DialogTestSupport.h"
#include "ui/AboutBox.h"
#include "ui/HelpBox.h"

using namespace glimmertail;
using namespace glimmertail::testing;

namespace {

// One label's designed place and text; name serves only to word the mismatch messages, since the
// pointer alone would not say which label failed.
struct ExpectedLabel {
    const char* name;
    QLabel* label;
    QPoint position;  // on the panel
    QString text;
};

// Any text other than exactly "About" yields a HelpBox; the data rows pass only "About" and
// "Help".
std::unique_ptr<ClassicDialog> MakeDialog(const QString& which) {
    if (which == QLatin1String("About")) {
        return std::make_unique<AboutBox>();
    }
    return std::make_unique<HelpBox>();
}

// Everything that differs from the layout, so one run names every misplaced label.
QStringList LabelMismatches(const ClassicDialog& dialog, const std::vector<ExpectedLabel>& labels) {
    QStringList mismatches;
    for (const ExpectedLabel& expected : labels) {
        const QLabel* label = expected.label;
        const QString name = QString::fromLatin1(expected.name);
        if (label->parentWidget() != dialog.Panel1) {
            mismatches << name + " is not on the panel";
        }
        // pos() is relative to the parent, which the check above expects to be Panel1, so this
        // compares panel coordinates.
        if (label->pos() != expected.position) {
            mismatches
                << QStringLiteral("%1 at (%2, %3)").arg(name).arg(label->x()).arg(label->y());
        }
        if (label->text() != expected.text) {
            mismatches << name + " reads \"" + label->text() + '"';
        }
        if (label->textFormat() != Qt::PlainText) {
            mismatches << name + " is not plain text";
        }
        if (label->wordWrap()) {
            mismatches << name + " wraps";
        }
    }
    // The picture plus the listed labels, and nothing else on the panel.
    const auto onPanel = dialog.Panel1->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    // The extra one is ProgramIcon, itself a QLabel on the panel; only direct children count, so
    // About's three listed labels mean four are expected.
    if (onPanel.size() != static_cast<qsizetype>(labels.size()) + 1) {
        mismatches << QStringLiteral("%1 labels on the panel").arg(onPanel.size());
    }
    return mismatches;
}

// Each channel above 230 rather than exactly 255, so a near-white pixel such as (231, 231, 231)
// still counts.
bool IsWhite(QRgb pixel) {
    return qRed(pixel) > 230 && qGreen(pixel) > 230 && qBlue(pixel) > 230;
}

bool HasWhitePixel(const QImage& image, const QRect& area) {
    // QRect's bottom() and right() are inclusive, so every pixel of the area is scanned; the scan
    // stops at the first white one.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (IsWhite(image.pixel(x, y))) {
                return true;
            }
        }
    }
    return false;
}

// Compared exactly against screenshot pixels, so the background must be this colour to the last
// bit.
const QColor Maroon(0x80, 0x00, 0x00);

}  // namespace

class AboutHelpTest : public QObject {
    Q_OBJECT

  private slots:
    void aboutIsLaidOutAsDesigned() {
        AboutBox about;
        QCOMPARE(about.windowTitle(), QStringLiteral("About"));
        QCOMPARE(about.size(), QSize(298, 213));
        QCOMPARE(about.Panel1->geometry(), QRect(8, 8, 281, 161));
        QCOMPARE(about.OKButton->geometry(), QRect(111, 180, 75, 25));

        const std::vector<ExpectedLabel> labels = {
            {"ProductName", about.ProductName, {128, 16}, QStringLiteral("Glimmertail")},
            {"Version", about.Version, {136, 32}, QStringLiteral("Version 1.0")},
            {"Copyright",
             about.Copyright,
             {104, 48},
             QStringLiteral("(C) 2026 The Glimmertail team")},
        };
        const QStringList mismatches = LabelMismatches(about, labels);
        QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join('\n')));
    }

    void helpIsLaidOutAsDesigned() {
        HelpBox help;
        QCOMPARE(help.windowTitle(), QStringLiteral("Help"));
        QCOMPARE(help.size(), QSize(326, 380));
        QCOMPARE(help.Panel1->geometry(), QRect(8, 8, 305, 321));
        QCOMPARE(help.OKButton->geometry(), QRect(111, 348, 75, 25));

        const std::vector<ExpectedLabel> labels = {
            {"ProductName", help.ProductName, {88, 8}, "Menu:"},
            {"Version", help.Version, {88, 32}, "About - about the program and author"},
            {"Label1", help.Label1, {88, 48}, "Help - help(how to play)"},
            {"Label2", help.Label2, {72, 72}, "Press '+' to Increase speed"},
            {"Label5", help.Label5, {72, 88}, "Press '-' to Reduce speed"},
            {"Label3", help.Label3, {72, 104}, "Press 'Pause' for Pause"},
            {"Label4", help.Label4, {72, 120}, "Press 'F2' to start new game"},
            {"Copyright", help.Copyright, {80, 160}, "How to play"},
            {"Label8", help.Label8, {8, 176}, "To move Snake use Arrows (left,right,up,down)"},
            {"Label7", help.Label7, {80, 200}, "Rules"},
            {"Label6", help.Label6, {8, 216}, "The Gamer must move the Snake and it candles.  "},
            {"Label11", help.Label11, {8, 232}, "If the Snake had eaten one candle "},
            {"Label12", help.Label12, {8, 248}, "so she will grow on one BodyCandle."},
            {"Label10",
             help.Label10,
             {8, 264},
             "If Snake has touched herself or border the game will finished  "},
        };
        const QStringList mismatches = LabelMismatches(help, labels);
        QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join('\n')));
    }

    void sharesTheMaroonLook_data() {
        QTest::addColumn<QString>("which");
        QTest::newRow("About") << QStringLiteral("About");
        QTest::newRow("Help") << QStringLiteral("Help");
    }

    void sharesTheMaroonLook() {
        QFETCH(QString, which);
        const std::unique_ptr<ClassicDialog> dialog = MakeDialog(which);
        // Equal minimum and maximum sizes mean the dialog cannot be resized.
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
        QCOMPARE(dialog->ProgramIcon->parentWidget(), dialog->Panel1);
        QCOMPARE(dialog->ProgramIcon->geometry(), QRect(8, 8, 31, 81));
        QVERIFY(dialog->ProgramIcon->hasScaledContents());
        QCOMPARE(dialog->OKButton->parentWidget(), dialog.get());
        QCOMPARE(dialog->OKButton->text(), QStringLiteral("OK"));
        QVERIFY(dialog->OKButton->isDefault());

        dialog->show();
        // Waits until the window is on screen, so the screenshot shows it drawn.
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        const QImage image = SaveScreenshot(*dialog, which.toLower());

        // Background around the panel and inside it, clear of any label.
        const QRect panel = dialog->Panel1->geometry();
        // (2, 2) lies outside the panel, which starts at (8, 8); for About, the panel's bottom is
        // 8 + 161 - 1 = 168, so the second pixel sits at y = 162, well below the last label at
        // panel y 48.
        QCOMPARE(QColor(image.pixel(2, 2)), Maroon);
        QCOMPARE(QColor(image.pixel(panel.center().x(), panel.bottom() - 6)), Maroon);

        // Lowered outside, raised inside: shadow over light along the top, light under shadow
        // along the bottom.
        const int x = panel.center().x();
        // With the panel's top at y = 8, the outer edge is row 8 and the inner row 9: the outer
        // must be darker for a lowered frame, and at the bottom the outer must be lighter.
        const int topOuter = qGray(image.pixel(x, panel.top()));
        const int topInner = qGray(image.pixel(x, panel.top() + 1));
        const int bottomInner = qGray(image.pixel(x, panel.bottom() - 1));
        const int bottomOuter = qGray(image.pixel(x, panel.bottom()));
        QVERIFY2(topOuter < topInner, "top edge is not lowered outside, raised inside");
        QVERIFY2(bottomOuter > bottomInner, "bottom edge is not lowered outside, raised inside");

        // Every label is drawn in white, wholly inside the panel's bevels.
        const QRect inside = dialog->Panel1->contentsRect();
        // Unlike the count in LabelMismatches, this search also reaches labels nested below the
        // panel's direct children.
        for (const QLabel* label : dialog->Panel1->findChildren<QLabel*>()) {
            if (label == dialog->ProgramIcon) {
                continue;
            }
            const QString name = '"' + label->text() + '"';
            // contentsRect and a label's geometry are both in panel coordinates, so containment
            // means the label clears the bevels.
            QVERIFY2(inside.contains(label->geometry()), qPrintable(name + " is cut off"));
            // Moved into dialog coordinates to match the screenshot: About's ProductName at (128,
            // 16) on a panel at (8, 8) is read at (136, 24).
            const QRect drawn = label->geometry().translated(panel.topLeft());
            QVERIFY2(HasWhitePixel(image, drawn), qPrintable(name + " is not drawn in white"));
        }
    }

    // Same two rows as the look test: one for About, one for Help.
    void showsCentredOnTheScreen_data() { sharesTheMaroonLook_data(); }

    void showsCentredOnTheScreen() {
        QFETCH(QString, which);
        const std::unique_ptr<ClassicDialog> dialog = MakeDialog(which);
        // Moved off-centre before each show, the second time after a hide, so centring must happen
        // on every show and not only the first.
        dialog->move(3, 4);
        dialog->show();
        QVERIFY(IsCentredOnScreen(*dialog));
        dialog->hide();
        dialog->move(5, 6);
        dialog->show();
        QVERIFY(IsCentredOnScreen(*dialog));
    }

    void closes_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<Closing>("way");
        QTest::addColumn<int>("result");
        // Four ways for each dialog, eight rows in all; only the close box gives Rejected.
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
        const std::unique_ptr<ClassicDialog> dialog = MakeDialog(which);

        // The lambda closes the dialog the row's way, and the code ExecAndAnswer returns must
        // equal the row's expected result.
        QCOMPARE(ExecAndAnswer(*dialog, [&] { Close(*dialog, *dialog->OKButton, way); }), result);
        // Whichever way it closed, the dialog must end up hidden.
        QVERIFY(!dialog->isVisible());
    }
};

// The moc output is included because AboutHelpTest declares Q_OBJECT inside this .cpp file.
QTEST_MAIN(AboutHelpTest)
#include "AboutHelpTest.moc"
