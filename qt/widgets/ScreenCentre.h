#pragma once

#include <QWidget>

namespace glimmertail {

// Puts a top-level window in the middle of the screen it is on, measured by its frame. The dialogs
// do so each time they open, wherever the player dragged them last time, and land in the same spot
// the first time as every later time. Where the window system places windows itself (Wayland),
// it is left to do so: the dialogs belong to the main window, and compositors that centre a dialog
// centre it on that.
void CentreOnScreen(QWidget& window);

// Whether the platform of this name lets a program put its windows where it wants.
bool PlatformPlacesWindowsAsAsked(const QString& platformName);

}  // namespace glimmertail
