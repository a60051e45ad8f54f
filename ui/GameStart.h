#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "MainWindow.h"

namespace glimmertail {

// A run of the game starts here, for the program, the tests and the bench alike: the score file
// is read, the player is asked for a name (the last player's offered), and the main window is
// made with the first game ready. The window is not shown yet.
std::unique_ptr<MainWindow> OpenGame(const std::string& scoreFilePath, std::uint32_t randomSeed);

}  // namespace glimmertail
