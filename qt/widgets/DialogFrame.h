#pragma once

#include <QWidget>

namespace glimmertail {

// What a dialog of fixed size asks of the window frame: a title and a close button, nothing to
// minimize or maximize it with (there is nothing to gain from either, and on a narrow box the
// extra buttons leave no room for the title). Window managers and decorations that read these
// hints follow them; a few draw their own set of buttons whatever a window asks.
void AskForCloseButtonOnly(QWidget& dialog);

}  // namespace glimmertail
