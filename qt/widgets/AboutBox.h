#pragma once

#include "qt/widgets/ClassicDialog.h"

namespace glimmertail {

// The About box: the game's name, its version and the copyright line.
class AboutBox : public ClassicDialog {
    Q_OBJECT

  public:
    explicit AboutBox(QWidget* parent = nullptr);
};

}  // namespace glimmertail
