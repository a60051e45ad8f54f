/*
 * Shows the high-score table in a report-style list view. Build makes the columns and one row per
 * shown slot holding its rank. CopyTable writes each slot's name and length into those rows, and
 * FitColumns then sizes the columns to their contents. CopyTable can run again while the dialog is
 * open to refresh the rows without rebuilding them.
 */
#include "win32/Top10Dialog.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "presentation/DialogDesigns.h"
#include "win32/ShownText.h"

namespace glimmertail {
namespace {

// These values serve both as the insertion index and as the subitem number.
enum Column { RankColumn, NameColumn, LengthColumn };

constexpr const Top10BoxDesign& Design = Top10Design;

void AddColumn(HWND list, int index, const wchar_t* heading, int width) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.pszText = const_cast<wchar_t*>(heading);
    column.cx = width;
    column.iSubItem = index;
    ::SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index),
                   reinterpret_cast<LPARAM>(&column));
}

// Sets one cell in a row that already exists. Column 0 is the item itself and higher ones are its
// subitems.
void SetText(HWND list, int row, int column, const std::wstring& text) {
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = const_cast<wchar_t*>(text.c_str());
    ::SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row),
                   reinterpret_cast<LPARAM>(&item));
}

}  // namespace

Top10Dialog::Top10Dialog(const HighScoreTable& table)
    : ModalDialog(ShownText(Design.caption), Design.clientWidth, Design.clientHeight, Icon::None),
      table_(table) {}

void Top10Dialog::Build() {
    list_ =
        AddControl(WC_LISTVIEWW, L"",
                   LVS_REPORT | LVS_SINGLESEL | LVS_NOSORTHEADER | LVS_SHOWSELALWAYS | WS_TABSTOP,
                   Design.list.left, Design.list.top, Design.list.width, Design.list.height, 0,
                   WS_EX_CLIENTEDGE);
    ::SendMessageW(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                   LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    AddColumn(list_, RankColumn, ShownText(Design.rankHeading).c_str(),
              Scaled(Design.rankColumnWidth));
    // The name column starts at width 0, and FitColumns gives it whatever the other two columns
    // leave.
    AddColumn(list_, NameColumn, ShownText(Design.nameHeading).c_str(), 0);
    AddColumn(list_, LengthColumn, ShownText(Design.lengthHeading).c_str(),
              Scaled(Design.lengthColumnWidth));
    // Rows are made only here, holding just the rank. CopyTable fills the other cells, so it
    // depends on these rows existing.
    for (int slot = 1; slot <= ShownSlots; ++slot) {
        const std::wstring rank = std::to_wstring(slot);
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = slot - 1;
        item.pszText = const_cast<wchar_t*>(rank.c_str());
        ::SendMessageW(list_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    CopyTable();
    AddControl(L"BUTTON", ShownText(OkButtonText), BS_DEFPUSHBUTTON | WS_TABSTOP, Design.okButton.x,
               Design.okButton.y, ButtonWidth, ButtonHeight, IDOK);
}

void Top10Dialog::CopyTable() {
    // Before Build has run there is no list to write to.
    if (Window() == nullptr || list_ == nullptr) {
        return;
    }
    for (int slot = 1; slot <= ShownSlots; ++slot) {
        // The table is indexed by slot from 1, while rows count from 0, so slot 1 goes in row 0.
        SetText(list_, slot - 1, NameColumn, ShownText(table_.topNames[slot]));
        SetText(list_, slot - 1, LengthColumn, ShownText(LengthText(table_.topScores[slot])));
    }
    FitColumns();
}

void Top10Dialog::FitColumns() {
    // The list pads its cells more than the design allowed for: the rank column grows as far as
    // "10" needs, the length column as far as its longest number needs, and the name column
    // takes what is left.
    auto fitted = [this](int column, int designed) {
        ::SendMessageW(list_, LVM_SETCOLUMNWIDTH, column, LVSCW_AUTOSIZE);
        // The column is auto-sized first, then kept at the larger of that and the scaled design
        // width: an auto-sized 40 against a scaled 30 stays at 40.
        const auto width = std::max<LPARAM>(Scaled(designed),
                                            ::SendMessageW(list_, LVM_GETCOLUMNWIDTH, column, 0));
        ::SendMessageW(list_, LVM_SETCOLUMNWIDTH, column, width);
        return width;
    };
    const LPARAM rankWidth = fitted(RankColumn, Design.rankColumnWidth);
    const LPARAM lengthWidth = fitted(LengthColumn, Design.lengthColumnWidth);
    // The name column gets the list's client width less the other two, never below 0: 300 − 40 −
    // 70 leaves 190.
    RECT inside{};
    ::GetClientRect(list_, &inside);
    ::SendMessageW(list_, LVM_SETCOLUMNWIDTH, NameColumn,
                   std::max<LPARAM>(0, inside.right - rankWidth - lengthWidth));
}

}  // namespace glimmertail
