#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "qt/widgets/MainWindow.h"
#include "qt/widgets/NamePrompt.h"
#include "scores/ScoreFilePlace.h"

namespace glimmertail {

// A run of the game starts here, for the program, the tests and the bench alike: the score file
// is read, the player is asked for a name (the last player's offered), and the main window is
// made with the first game ready. The window is not shown yet.
//
// The name comes from the start-up prompt; tests and the bench that are not about the prompt
// answer in its place. No answer at all means the program is ending before the game begins:
// then there is no window.
//
// The program gives the place with where results a failed save at its end keep for the next
// start; given only the score file's path, a run keeps none.
using NameQuestion = std::function<std::optional<std::string>(const std::string& offered)>;
std::unique_ptr<MainWindow> OpenGame(
    const ScoreFilePlace& place, std::uint32_t randomSeed,
    const NameQuestion& askName = [](const std::string& offered) {
        return AskPlayerName(offered);
    });
std::unique_ptr<MainWindow> OpenGame(
    const std::string& scoreFilePath, std::uint32_t randomSeed,
    const NameQuestion& askName = [](const std::string& offered) {
        return AskPlayerName(offered);
    });

}  // namespace glimmertail
