/*
 * Checks the Top 10 dialog on its own: its fixed layout, its column widths once shown, and the
 * rows it lists from a HighScoreTable. It also checks that the dialog rereads the table on each
 * show or on CopyTable, that it opens centred, and what exec() gives for each way of closing. Rows
 * are read back through RowText and Rows, which number rows from 1, as ranks.
 */
#include <QHeaderView>
#include <QTest>

#include <array>
#include <string>

#include "DialogTestSupport.h"
#include "scores/HighScoreTable.h"
#include "ui/Top10Dialog.h"

using namespace glimmertail;
using namespace glimmertail::testing;

namespace {

// Every slot holds a dash and zero, as the table stands before any game has ended.
HighScoreTable TableBeforeAnyResult() {
    HighScoreTable table;
    table.TopNames.Fill("-");
    table.TopScores.Fill(0);
    return table;
}

QString RowText(const Top10Dialog& dialog, int row, int column) {
    // The row is a rank counted from 1, so the item is row - 1. Column 0 is the rank, 1 the name
    // and 2 the length.
    return dialog.List->topLevelItem(row - 1)->text(column);
}

// Every row as "rank|name|length", to compare whole contents at once.
QStringList Rows(const Top10Dialog& dialog) {
    QStringList rows;
    for (int row = 1; row <= dialog.List->topLevelItemCount(); ++row) {
        rows << RowText(dialog, row, 0) + '|' + RowText(dialog, row, 1) + '|' +
                    RowText(dialog, row, 2);
    }
    return rows;
}

}  // namespace

class Top10DialogTest : public QObject {
    Q_OBJECT

  private slots:
    void isLaidOutAsAFixedListWithAnOkButton() {
        const HighScoreTable table = TableBeforeAnyResult();
        Top10Dialog dialog(table);

        QCOMPARE(dialog.windowTitle(), QStringLiteral("Top 10"));
        QCOMPARE(dialog.size(), QSize(154, 210));
        // Equal minimum and maximum sizes keep the dialog from being resized.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());

        QTreeWidget* list = dialog.List;
        // The list fills the top of the dialog, and the OK button sits below it at y = 184.
        QCOMPARE(list->geometry(), QRect(0, 0, 153, 177));
        QCOMPARE(list->columnCount(), 3);
        QCOMPARE(list->headerItem()->text(0), QStringLiteral("#"));
        QCOMPARE(list->headerItem()->text(1), QStringLiteral("Name"));
        QCOMPARE(list->headerItem()->text(2), QStringLiteral("Length"));
        QCOMPARE(list->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(!list->isSortingEnabled());
        QVERIFY(!list->header()->sectionsClickable());

        QCOMPARE(dialog.OkButton->geometry(), QRect(40, 184, 75, 25));
        QCOMPARE(dialog.OkButton->text(), QStringLiteral("OK"));
        QVERIFY(dialog.OkButton->isDefault());
    }

    void nameColumnFillsWhatTheOthersLeave() {
        const HighScoreTable table = TableBeforeAnyResult();
        Top10Dialog dialog(table);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        QTreeWidget* list = dialog.List;
        QCOMPARE(list->columnWidth(0), 20);
        QCOMPARE(list->columnWidth(2), 50);
        QVERIFY(list->columnWidth(1) > 0);
        // The widths are checked once the dialog is shown: 20 for the rank and 50 for the length,
        // with the name taking the rest of the viewport.
        QCOMPARE(list->columnWidth(0) + list->columnWidth(1) + list->columnWidth(2),
                 list->viewport()->width());
        // The picture goes to the temporary folder for a person to look at; nothing in the test
        // checks it.
        SaveScreenshot(dialog, QStringLiteral("top10"));
    }

    void beforeAnyResultShowsTenRowsOfDashAndZero() {
        const HighScoreTable table = TableBeforeAnyResult();
        Top10Dialog dialog(table);
        dialog.show();

        QStringList expected;
        for (int rank = 1; rank <= 10; ++rank) {
            expected << QStringLiteral("%1|-|0").arg(rank);
        }
        QCOMPARE(Rows(dialog), expected);
    }

    void showsSlotsOneToTenInTheirOrderAndNeverSlotEleven() {
        HighScoreTable table = TableBeforeAnyResult();
        // Not ranked, as a table read from a hand-edited file can be until the first game over.
        const std::array<std::string, 11> names = {"Anna", "",    "<b>x</b>&amp;", "Zo\xC3\xAB",
                                                   "Dan",  "Eve", "Fay",           "Gus",
                                                   "Hal",  "Ivy", "Eleventh"};
        // Covers an empty name, markup, a non-ASCII name, a negative score, a tie and the largest
        // int32.
        const std::array<std::int32_t, 11> scores = {3, 9, 1, 12, -7, 0, 2147483647, 5, 5, 4, 99};
        for (int slot = 1; slot <= 11; ++slot) {
            table.TopNames[slot] = names[static_cast<std::size_t>(slot - 1)];
            table.TopScores[slot] = scores[static_cast<std::size_t>(slot - 1)];
        }
        Top10Dialog dialog(table);
        dialog.show();

        // Names show as plain text, with markup and entities left unparsed. The two UTF-8 bytes
        // show as one letter, and slots keep their order without sorting.
        const QStringList expected = {"1|Anna|3",
                                      "2||9",
                                      QStringLiteral("3|<b>x</b>&amp;|1"),
                                      QStringLiteral("4|Zo\u00EB|12"),
                                      "5|Dan|-7",
                                      "6|Eve|0",
                                      "7|Fay|2147483647",
                                      "8|Gus|5",
                                      "9|Hal|5",
                                      "10|Ivy|4"};
        QCOMPARE(Rows(dialog), expected);
        // Slot 11, Eleventh with 99, is never listed.
        QCOMPARE(dialog.List->topLevelItemCount(), 10);
    }

    void copiesTheTableAfreshEachTimeItShows() {
        HighScoreTable table = TableBeforeAnyResult();
        Top10Dialog dialog(table);
        dialog.show();
        const QStringList first = Rows(dialog);
        dialog.hide();
        dialog.show();
        QCOMPARE(Rows(dialog), first);

        dialog.hide();
        // A change made while the dialog is hidden shows on the next show, so the dialog reads the
        // table each time it shows.
        table.TopNames[1] = "Anna";
        table.TopScores[1] = 14;
        dialog.show();
        QCOMPARE(RowText(dialog, 1, 1), QStringLiteral("Anna"));
        QCOMPARE(RowText(dialog, 1, 2), QStringLiteral("14"));
    }

    void formShowRefreshesAnOpenDialog() {
        HighScoreTable table = TableBeforeAnyResult();
        Top10Dialog dialog(table);
        dialog.show();

        table.PlayerName = "Bea";
        // EnterResult puts Bea's 6 above the zeros and pushes the dashes down one slot.
        table.EnterResult(6);
        // CopyTable refreshes the rows while the dialog stays open.
        dialog.CopyTable();

        QVERIFY(dialog.isVisible());
        QCOMPARE(RowText(dialog, 1, 1), QStringLiteral("Bea"));
        QCOMPARE(RowText(dialog, 1, 2), QStringLiteral("6"));
        QCOMPARE(RowText(dialog, 2, 1), QStringLiteral("-"));
    }

    void showsCentredOnTheScreenEvenAfterBeingMoved() {
        const HighScoreTable table = TableBeforeAnyResult();
        Top10Dialog dialog(table);
        dialog.show();
        QVERIFY(IsCentredOnScreen(dialog));

        // The move is forgotten: the next show centres the dialog again.
        dialog.move(3, 4);
        dialog.hide();
        dialog.show();
        QVERIFY(IsCentredOnScreen(dialog));
    }

    void closes_data() {
        QTest::addColumn<Closing>("way");
        QTest::addColumn<int>("result");
        // OK, Return and keypad Enter accept; the close box rejects.
        QTest::newRow("OK button") << Closing::OkButton << int(QDialog::Accepted);
        QTest::newRow("Return key") << Closing::ReturnKey << int(QDialog::Accepted);
        QTest::newRow("Enter key") << Closing::EnterKey << int(QDialog::Accepted);
        QTest::newRow("close box") << Closing::CloseBox << int(QDialog::Rejected);
    }

    void closes() {
        QFETCH(Closing, way);
        QFETCH(int, result);
        const HighScoreTable table = TableBeforeAnyResult();
        Top10Dialog dialog(table);

        // Closing runs inside the dialog's own loop, so the result is what exec() gave. A dialog
        // left open ends with -1, which fails the row.
        QCOMPARE(ExecAndAnswer(dialog, [&] { Close(dialog, *dialog.OkButton, way); }), result);
        // Every way of closing also hides the dialog.
        QVERIFY(!dialog.isVisible());
    }
};

QTEST_MAIN(Top10DialogTest)
#include "Top10DialogTest.moc"
