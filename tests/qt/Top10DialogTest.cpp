// The Top 10 as a player sees it: ten whole rows in slot order, never slot 11, names as they read,
// the table copied afresh on every opening, the same place every time, and OK.

#include <QFontMetrics>
#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>

#include <array>
#include <string>

#include "presentation/DialogDesigns.h"
#include "qt/widgets/Top10Dialog.h"
#include "scores/HighScoreTable.h"
#include "tests/qt/DialogTestSupport.h"
#include "tests/support/TableOf.h"

using namespace glimmertail;
using namespace glimmertail::testing;

namespace {

// Takes the dialog's first QTreeWidget child and dereferences it without checking, so the dialog
// must have one.
QTreeWidget& ListOf(const Top10Dialog& dialog) {
    return *dialog.findChild<QTreeWidget*>();
}

QString RowText(const Top10Dialog& dialog, int row, int column) {
    // Ranks are 1-based: rank 1 is top-level item 0.
    return ListOf(dialog).topLevelItem(row - 1)->text(column);
}

// Every row as "rank|name|length", to compare whole contents at once.
QStringList Rows(const Top10Dialog& dialog) {
    QStringList rows;
    for (int row = 1; row <= ListOf(dialog).topLevelItemCount(); ++row) {
        // An empty table's first row reads "1|-|0".
        rows << RowText(dialog, row, 0) + '|' + RowText(dialog, row, 1) + '|' +
                    RowText(dialog, row, 2);
    }
    return rows;
}

// Everything that keeps the list from being read whole without scrolling, so that one run names
// them all: a heading or a rank cut short, a row out of sight or out of order.
QStringList ListFaults(const QTreeWidget& list) {
    // Every fault is collected instead of stopping at the first, so a failure message lists them
    // all, one per line.
    QStringList faults;
    const QHeaderView& header = *list.header();
    const QFontMetrics metrics(list.font());
    constexpr int Padding = 6;  // the least room a cell leaves beside its text
    int widths = 0;
    for (int column = 0; column < list.columnCount(); ++column) {
        const QString heading = list.headerItem()->text(column);
        // The heading text's advance plus Padding must fit its section: text 40 pixels wide needs
        // a section of at least 46.
        if (metrics.horizontalAdvance(heading) + Padding > header.sectionSize(column)) {
            faults << "the heading \"" + heading + "\" is cut short";
        }
        widths += header.sectionSize(column);
    }
    // The column widths must add up to exactly the viewport width, leaving no gap and no overflow.
    if (widths != list.viewport()->width()) {
        faults << QStringLiteral("the columns fill %1 of %2 pixels")
                      .arg(widths)
                      .arg(list.viewport()->width());
    }
    int previousBottom = -1;
    for (int row = 0; row < list.topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = list.topLevelItem(row);
        const QString rank = item->text(0);
        const QRect cell = list.visualItemRect(item);
        if (!list.viewport()->rect().contains(cell)) {
            faults << "row " + rank + " is out of sight";
        }
        // QRect::bottom() is top + height − 1, so a row whose top is the previous bottom + 1
        // passes, and any overlap fails.
        if (cell.top() <= previousBottom) {
            faults << "row " + rank + " is not below the row before";
        }
        previousBottom = cell.bottom();
        // Only the rank and length columns are measured; names are not checked for being cut
        // short.
        if (metrics.horizontalAdvance(rank) + Padding > header.sectionSize(0)) {
            faults << "rank " + rank + " is cut short";
        }
        const QString length = item->text(2);
        if (metrics.horizontalAdvance(length) + Padding > header.sectionSize(2)) {
            faults << "length " + length + " is cut short";
        }
    }
    return faults;
}

}  // namespace

class Top10DialogTest : public QObject {
    Q_OBJECT

  private slots:
    void showsTenWholeRowsAndAnOkButton() {
        const HighScoreTable table = TableOf({});
        Top10Dialog dialog(table);
        // Equal minimum and maximum sizes mean the box cannot be resized.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        SaveScreenshot(dialog, QStringLiteral("top10"));

        const QTreeWidget& list = ListOf(dialog);
        QCOMPARE(list.topLevelItemCount(), 10);
        const QStringList faults = ListFaults(list);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        QCOMPARE(list.editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(!list.isSortingEnabled());
        QVERIFY(!list.header()->sectionsClickable());

        const QPushButton* ok = OkButtonOf(dialog);
        QVERIFY(ok != nullptr);
        QVERIFY(ok->isDefault());
        QVERIFY2(dialog.rect().contains(ok->geometry()), "the OK button reaches outside the box");
        QVERIFY2(dialog.rect().contains(list.geometry()), "the list reaches outside the box");
        QVERIFY2(!ok->geometry().intersects(list.geometry()), "the OK button covers the list");
    }

    void beforeAnyResultShowsTenRowsOfDashAndZero() {
        const HighScoreTable table = TableOf({});
        Top10Dialog dialog(table);
        dialog.show();

        QStringList expected;
        for (int rank = 1; rank <= 10; ++rank) {
            expected << QStringLiteral("%1|-|0").arg(rank);
        }
        QCOMPARE(Rows(dialog), expected);
    }

    // Eleven slots are filled with unsorted scores. Only slots 1 to 10 appear, in slot order, with
    // no sorting by score.
    void showsSlotsOneToTenInTheirOrderAndNeverSlotEleven() {
        HighScoreTable table = TableOf({});
        // Not ranked, as a table read from a hand-edited file can be until the first game over.
        // Names read as UTF-8, or as Windows-1252 when they are not UTF-8 (a file from Windows).
        const std::array<std::string, 11> names = {
            "Anna", "",    "<b>x</b>&amp;", "Zo\xC3\xAB", "J\xFCrgen", "Eve\x80",
            "Fay",  "Gus", "Hal",           "Ivy",        "Eleventh"};
        // The scores include a negative value and the int32 maximum, shown exactly as stored.
        const std::array<std::int32_t, 11> scores = {3, 9, 1, 12, -7, 0, 2147483647, 5, 5, 4, 99};
        for (int slot = 1; slot <= 11; ++slot) {
            table.topNames[slot] = names[static_cast<std::size_t>(slot - 1)];
            table.topScores[slot] = scores[static_cast<std::size_t>(slot - 1)];
        }
        Top10Dialog dialog(table);
        dialog.show();

        // Row 2 shows an empty name as empty. The "-" in an empty table therefore comes from the
        // table's own names, not from the dialog. The markup in row 3 appears as literal text.
        const QStringList expected = {"1|Anna|3",
                                      "2||9",
                                      QStringLiteral("3|<b>x</b>&amp;|1"),
                                      QStringLiteral("4|Zo\u00EB|12"),
                                      QStringLiteral("5|J\u00FCrgen|-7"),
                                      QStringLiteral("6|Eve\u20AC|0"),
                                      "7|Fay|2147483647",
                                      "8|Gus|5",
                                      "9|Hal|5",
                                      "10|Ivy|4"};
        QCOMPARE(Rows(dialog), expected);
    }

    // Lengths edited by hand into the file can take all ten digits and a sign; a short one leaves
    // the column as designed.
    void showsEveryLengthWhole() {
        // The minimum is written as −2147483647 − 1 because 2147483648 does not fit an int
        // literal. Its eleven characters must still fit, widening the length column.
        HighScoreTable table = TableOf({{"Max", 2147483647}, {"Min", -2147483647 - 1}});
        Top10Dialog dialog(table);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(RowText(dialog, 1, 2), QStringLiteral("2147483647"));
        QCOMPARE(RowText(dialog, 2, 2), QStringLiteral("-2147483648"));
        QCOMPARE(ListFaults(ListOf(dialog)), QStringList());
        dialog.hide();

        // The table is reassigned while the dialog is hidden. On the next show the dialog reads
        // the new table, so the length column returns to its designed width.
        table = TableOf({{"Ann", 12}});
        dialog.show();
        QCOMPARE(ListOf(dialog).header()->sectionSize(2), Top10Design.lengthColumnWidth);
        QCOMPARE(ListFaults(ListOf(dialog)), QStringList());
    }

    // Showing twice gives the same rows. A change made to the table while the dialog is hidden
    // appears at the next show, so the dialog rereads the table it was given on each show.
    void copiesTheTableAfreshEachTimeItShows() {
        HighScoreTable table = TableOf({});
        Top10Dialog dialog(table);
        dialog.show();
        const QStringList first = Rows(dialog);
        dialog.hide();
        dialog.show();
        QCOMPARE(Rows(dialog), first);

        dialog.hide();
        table.topNames[1] = "Anna";
        table.topScores[1] = 14;
        dialog.show();
        QCOMPARE(RowText(dialog, 1, 1), QStringLiteral("Anna"));
        QCOMPARE(RowText(dialog, 1, 2), QStringLiteral("14"));
    }

    void copyTableRefreshesAnOpenDialog() {
        HighScoreTable table = TableOf({});
        Top10Dialog dialog(table);
        dialog.show();

        table.playerName = "Bea";
        // Entering 6 into an empty table puts Bea in slot 1, while slot 2 keeps "-". CopyTable
        // refreshes the rows without hiding the dialog.
        table.EnterResult(6);
        dialog.CopyTable();

        QVERIFY(dialog.isVisible());
        QCOMPARE(RowText(dialog, 1, 1), QStringLiteral("Bea"));
        QCOMPARE(RowText(dialog, 1, 2), QStringLiteral("6"));
        QCOMPARE(RowText(dialog, 2, 1), QStringLiteral("-"));
    }

    void opensInTheSamePlaceEachTime() {
        const HighScoreTable table = TableOf({});
        Top10Dialog dialog(table);
        const QString fault = PlacementFault(dialog);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void closes_data() {
        QTest::addColumn<Closing>("way");
        QTest::addColumn<int>("result");
        // OK, Return and Enter accept the dialog; the close box rejects it.
        QTest::newRow("OK button") << Closing::OkButton << int(QDialog::Accepted);
        QTest::newRow("Return key") << Closing::ReturnKey << int(QDialog::Accepted);
        QTest::newRow("Enter key") << Closing::EnterKey << int(QDialog::Accepted);
        QTest::newRow("close box") << Closing::CloseBox << int(QDialog::Rejected);
    }

    void closes() {
        QFETCH(Closing, way);
        QFETCH(int, result);
        const HighScoreTable table = TableOf({});
        Top10Dialog dialog(table);

        // The dialog runs modally, and the closing action is performed from inside its loop; the
        // exec result is then compared.
        QCOMPARE(ExecAndAnswer(dialog, [&] { Close(dialog, way); }), result);
        QVERIFY(!dialog.isVisible());
    }
};

QTEST_MAIN(Top10DialogTest)
#include "Top10DialogTest.moc"
