#pragma once

#include "win32/ClassicDialog.h"

namespace glimmertail {

// The About box: the game's name, version and copyright on the maroon panel.
class AboutBox final : public ClassicDialog {
  public:
    AboutBox();
};

// The Help box: the menu, the keys and the rules, line by line on the maroon panel.
class HelpBox final : public ClassicDialog {
  public:
    HelpBox();
};

}  // namespace glimmertail
