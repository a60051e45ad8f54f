#pragma once

#include "qt/widgets/ClassicDialog.h"

namespace glimmertail {

// The Help box: the menu, the keys and the rules, one line each.
class HelpBox : public ClassicDialog {
    Q_OBJECT

  public:
    explicit HelpBox(QWidget* parent = nullptr);
};

}  // namespace glimmertail
