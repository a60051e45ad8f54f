#pragma once

#include <QString>

#include <memory>
#include <string>

#include "qt/widgets/MainWindow.h"

namespace glimmertail::bench {

// The offscreen screens the frames are painted on: an ordinary 1920 x 1080 one and, beside it, one
// of twice the density (3840 x 2160 device pixels, 1920 x 1080 logical), as QT_SCALE_FACTOR=2
// makes it. Call before the application is made, with a folder for the screens' description; a
// platform other than offscreen chosen in the environment is left alone.
void UseFrameScreens(const QString& folder);

// The main windows the frames are painted in, each with its clock stopped. Keep them until the
// benchmarks have run.
struct FrameWindows {
    // Maximized on the ordinary screen: the field 1:1.
    std::unique_ptr<MainWindow> ordinary;
    // Maximized on the screen of twice the density: the field 1:1 from the 2x pictures.
    std::unique_ptr<MainWindow> dense;
    // Maximized on a 1280 x 720 screen: the field scaled down a little to fit.
    std::unique_ptr<MainWindow> small;
};

// Opens the windows and registers the frame benchmarks, which tick and repaint them themselves.
FrameWindows OpenFrameBenchmarks(const std::string& scoreFilePath);

}  // namespace glimmertail::bench
