#pragma once

#include <QWidget>

namespace glimmertail {

// Puts a top-level window in the middle of the screen it is on; the dialogs do so each time they
// appear, wherever the player dragged them last time.
void CentreOnScreen(QWidget& window);

}  // namespace glimmertail
