#pragma once

#include <QWidget>

namespace glimmertail {

// Puts a top-level window in the middle of its screen, measured by its frame, each time it opens,
// wherever the player dragged it last time: the same spot on the first opening as on later ones.
void KeepCentredOnScreen(QWidget& window);

}  // namespace glimmertail
