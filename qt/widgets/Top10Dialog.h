#pragma once

#include <QDialog>
#include <QShowEvent>

#include "scores/HighScoreTable.h"

class QTreeWidget;

namespace glimmertail {

// The Top 10 list: shows slots 1 to 10 of the main window's table, copied afresh on every show.
// It keeps no scores of its own, so the table must outlive the dialog.
class Top10Dialog : public QDialog {
    Q_OBJECT

  public:
    explicit Top10Dialog(const HighScoreTable& table, QWidget* parent = nullptr);

    // Copies the shown slots into the rows; also refreshes a dialog that is already open.
    void CopyTable();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QTreeWidget* list_;
    const HighScoreTable& table_;
};

}  // namespace glimmertail
