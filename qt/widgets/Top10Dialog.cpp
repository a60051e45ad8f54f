/*
 * Shows the Top 10 in a fixed-size dialog whose list is built once at construction: one row per
 * shown slot, with only the rank filled in. Each time the program opens the dialog, CopyTable
 * fills the name and length columns from the referenced table, the length column is widened to
 * fit, and the dialog is centred on the screen. The dialog reads the table only in CopyTable, so
 * whatever changed in the table since the last show is picked up then.
 */
#include "qt/widgets/Top10Dialog.h"

#include <QHeaderView>
#include <QPushButton>
#include <QStringList>
#include <QTreeWidget>

#include <algorithm>

#include "presentation/DialogDesigns.h"
#include "qt/widgets/ClassicFont.h"
#include "qt/widgets/DesignText.h"
#include "qt/widgets/DialogFrame.h"
#include "qt/widgets/NameText.h"
#include "qt/widgets/ScreenCentre.h"

namespace glimmertail {

namespace {

// Column indices follow the order of the header labels; setText and the header's section calls
// rely on that order.
enum Column { RankColumn, NameColumn, LengthColumn };

constexpr const Top10BoxDesign& Design = Top10Design;

QTreeWidget* MakeList(QWidget* parent) {
    auto* list = new QTreeWidget(parent);
    list->setGeometry(Design.list.left, Design.list.top, Design.list.width, Design.list.height);
    list->setHeaderLabels({DesignText(Design.rankHeading), DesignText(Design.nameHeading),
                           DesignText(Design.lengthHeading)});
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setSortingEnabled(false);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setUniformRowHeights(true);

    QHeaderView* header = list->header();
    header->setSectionsMovable(false);
    header->setSectionsClickable(false);
    header->setStretchLastSection(false);
    // This minimum applies to every section, so the length column can never shrink below the rank
    // column's designed width.
    header->setMinimumSectionSize(Design.rankColumnWidth);
    header->setSectionResizeMode(RankColumn, QHeaderView::Interactive);
    // The name column takes whatever width rank and length leave, so the list never needs to
    // scroll sideways.
    header->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(LengthColumn, QHeaderView::Interactive);
    header->resizeSection(RankColumn, Design.rankColumnWidth);
    header->resizeSection(LengthColumn, Design.lengthColumnWidth);

    // Exactly ShownSlots rows, in rank order: CopyTable finds slot n at index n - 1 and fills only
    // these rows.
    for (int rank = 1; rank <= ShownSlots; ++rank) {
        auto* row = new QTreeWidgetItem(list, QStringList{QString::number(rank)});
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
    return list;
}

}  // namespace

Top10Dialog::Top10Dialog(const HighScoreTable& table, QWidget* parent)
    : QDialog(parent), list_(MakeList(this)), table_(table) {
    setWindowTitle(DesignText(Design.caption));
    setFont(ClassicFont());
    setFixedSize(Design.clientWidth, Design.clientHeight);
    AskForCloseButtonOnly(*this);

    auto* okButton = new QPushButton(DesignText(OkButtonText), this);
    okButton->setGeometry(Design.okButton.x, Design.okButton.y, ButtonWidth, ButtonHeight);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
}

void Top10Dialog::CopyTable() {
    for (int slot = 1; slot <= ShownSlots; ++slot) {
        QTreeWidgetItem* row = list_->topLevelItem(slot - 1);
        // Slots are one-based and stop at ShownSlots, so the working slot 11 is never shown.
        row->setText(NameColumn, NameAsShown(table_.topNames[slot]));
        row->setText(LengthColumn, QString::fromStdString(LengthText(table_.topScores[slot])));
    }
    // The longest number decides, never less than designed; the name column stretches over the
    // rest.
    list_->resizeColumnToContents(LengthColumn);
    QHeaderView* header = list_->header();
    // If the contents fit in 40 pixels but the designed width is 60, the column stays at 60.
    header->resizeSection(LengthColumn,
                          std::max(Design.lengthColumnWidth, header->sectionSize(LengthColumn)));
}

void Top10Dialog::showEvent(QShowEvent* event) {
    // Spontaneous shows come from the window system (restoring a minimised window), not from
    // opening the dialog: those keep the rows and the place the player sees.
    if (!event->spontaneous()) {
        CopyTable();
    }
    // The rows are filled before the base handler runs, so the dialog appears with the current
    // table already in place.
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        CentreOnScreen(*this);
    }
}

}  // namespace glimmertail
