#pragma once

#include <QWidget>

namespace glimmertail {

// Puts a top-level window in the middle of the screen it is on, measured by its frame. The dialogs
// do so each time they open, wherever the player dragged them last time, and land in the same spot
// the first time as every later time.
void CentreOnScreen(QWidget& window);

}  // namespace glimmertail
