#include "qt/widgets/Top10Dialog.h"

#include <QHeaderView>
#include <QPushButton>
#include <QStringList>
#include <QTreeWidget>

#include "qt/widgets/ClassicFont.h"
#include "qt/widgets/DialogFrame.h"
#include "qt/widgets/NameText.h"
#include "qt/widgets/ScreenCentre.h"

namespace glimmertail {

namespace {

enum Column { RankColumn, NameColumn, LengthColumn };

enum Layout {
    ClientWidth = 154,
    ClientHeight = 210,
    ListWidth = 153,
    ListHeight = 177,
    RankColumnWidth = 20,
    // A list column's usual width when none is asked for; the name column takes what is left.
    LengthColumnWidth = 50,
    OkLeft = 40,
    OkTop = 184,
    ButtonWidth = 75,
    ButtonHeight = 25,
};

QTreeWidget* MakeList(QWidget* parent) {
    auto* list = new QTreeWidget(parent);
    list->setGeometry(0, 0, ListWidth, ListHeight);
    list->setHeaderLabels({QStringLiteral("#"), QStringLiteral("Name"), QStringLiteral("Length")});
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
    header->setMinimumSectionSize(RankColumnWidth);
    header->setSectionResizeMode(RankColumn, QHeaderView::Interactive);
    header->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(LengthColumn, QHeaderView::Interactive);
    header->resizeSection(RankColumn, RankColumnWidth);
    header->resizeSection(LengthColumn, LengthColumnWidth);

    for (int rank = 1; rank <= ShownSlots; ++rank) {
        auto* row = new QTreeWidgetItem(list, QStringList{QString::number(rank)});
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
    return list;
}

}  // namespace

Top10Dialog::Top10Dialog(const HighScoreTable& table, QWidget* parent)
    : QDialog(parent), list_(MakeList(this)), table_(table) {
    setWindowTitle(QStringLiteral("Top 10"));
    setFont(ClassicFont());
    setFixedSize(ClientWidth, ClientHeight);
    AskForCloseButtonOnly(*this);

    auto* okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setGeometry(OkLeft, OkTop, ButtonWidth, ButtonHeight);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
}

void Top10Dialog::CopyTable() {
    for (int slot = 1; slot <= ShownSlots; ++slot) {
        QTreeWidgetItem* row = list_->topLevelItem(slot - 1);
        row->setText(NameColumn, NameAsShown(table_.topNames[slot]));
        row->setText(LengthColumn, QString::number(table_.topScores[slot]));
    }
}

void Top10Dialog::showEvent(QShowEvent* event) {
    // Spontaneous shows come from the window system (restoring a minimised window), not from
    // opening the dialog: those keep the rows and the place the player sees.
    if (!event->spontaneous()) {
        CopyTable();
    }
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        CentreOnScreen(*this);
    }
}

}  // namespace glimmertail
