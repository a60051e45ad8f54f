#pragma once

#include <memory>
#include <string>

#include "ui/MainWindow.h"

namespace glimmertail::bench {

// Opens the game's main window on the offscreen screen, at the size it has maximized on a
// 1920 x 1080 screen and with its clock stopped, and registers the frame benchmarks, which tick
// and repaint that window themselves. Keep the window until they have run.
std::unique_ptr<MainWindow> OpenFrameBenchmarks(const std::string& scoreFilePath);

}  // namespace glimmertail::bench
