#pragma once

namespace glimmertail {

// Qt ends a program that cannot open its display with an abort and advice to reinstall. Until
// StopWatchingForNoDisplay, such a failure instead says plainly that no display could be opened
// and exits with status 1.
void WatchForNoDisplay();
void StopWatchingForNoDisplay();

}  // namespace glimmertail
