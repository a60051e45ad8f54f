#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "presentation/RunStart.h"
#include "qt/widgets/MainWindow.h"
#include "qt/widgets/NamePrompt.h"
#include "scores/ScoreFilePlace.h"

namespace glimmertail {

// The Qt prompt as the start of a run asks it (see presentation/RunStart.h).
inline NameQuestion AskWithNamePrompt() {
    return AskingWith([](const std::string& offered) { return AskPlayerName(offered); });
}

// A run of the game starts here for the tests and the bench, as StartRun starts the program's:
// the score file is read, the player is asked for a name (the last player's offered), and the
// main window is made with the first game ready. The window is not shown yet.
//
// Tests and the bench that are not about the prompt answer in its place. No answer at all means
// the program is ending before the game begins: then there is no window.
//
// The program gives the place with where results a failed save at its end keep for the next
// start; given only the score file's path, a run keeps none.
std::unique_ptr<MainWindow> OpenGame(const ScoreFilePlace& place, std::uint32_t randomSeed,
                                     const NameQuestion& askName = AskWithNamePrompt());
std::unique_ptr<MainWindow> OpenGame(const std::string& scoreFilePath, std::uint32_t randomSeed,
                                     const NameQuestion& askName = AskWithNamePrompt());

}  // namespace glimmertail
