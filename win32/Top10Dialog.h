#pragma once

#include <windows.h>

#include "scores/HighScoreTable.h"
#include "win32/ModalDialog.h"

namespace glimmertail {

// The Top 10: slots 1 to 10 of the table in a report-style list (rank, name, length), copied
// from the table each time it opens. It keeps no data of its own.
class Top10Dialog final : public ModalDialog {
  public:
    explicit Top10Dialog(const HighScoreTable& table);

    // Brings the rows up to date with the table, while the dialog is up.
    void CopyTable();

  protected:
    void Build() override;

  private:
    // Widens the rank and length columns to their texts where the design is too narrow; the name
    // column takes the rest.
    void FitColumns();

    const HighScoreTable& table_;
    HWND list_ = nullptr;
};

}  // namespace glimmertail
