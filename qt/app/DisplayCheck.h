#pragma once

namespace glimmertail {

// Qt ends a program that cannot open its display with an abort and advice to reinstall. Until
// StopWatchingForNoDisplay, such a failure instead says plainly what is wrong and exits with
// status 1: that no display could be opened, or, when WAYLAND_DISPLAY names a running compositor
// and Qt's Wayland platform plugin is not installed, exactly that, with the package to install.
void WatchForNoDisplay();
// Also tells, once the display is open, when the game went through X11 (XWayland) only because
// the Wayland plugin is missing.
void StopWatchingForNoDisplay();

}  // namespace glimmertail
