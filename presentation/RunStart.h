#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "presentation/NamePromptAnswer.h"
#include "scores/ScoreFilePlace.h"
#include "scores/ScoreKeeper.h"

namespace glimmertail {

// The start of a run of the game, the same on every desktop; the desktop gives only its own
// prompt and window.

// Asks for the player's name, offering `offered`: the name given, or none when the program is
// ending before the game begins. The desktop's prompt asked through GivenName, or, in tests and
// the bench that are not about the prompt, an answer in its place.
using NameQuestion = std::function<std::optional<std::string>(const std::string& offered)>;

// The desktop's prompt turned into a NameQuestion by GivenName's rule.
NameQuestion AskingWith(std::function<NamePromptAnswer(const std::string& offered)> prompt);

// The Top 10 read from the score file (a missing or unreadable one gives "-" and an empty table),
// then the player asked for a name with the last player's offered, the answer naming the player.
// None when the question had no answer: then the score file is left as it was.
std::optional<ScoreKeeper> NamedScores(const ScoreFilePlace& place, const NameQuestion& askName);

// What a desktop does at the start of a run, in its own toolkit's calls.
struct RunDesktop {
    // Shows the name prompt (see NamePromptAnswer) and tells how it closed.
    std::function<NamePromptAnswer(const std::string& offered)> askName;
    // Makes the game's window over the named player's scores, the first game started in it; the
    // window is not shown yet.
    std::function<void(ScoreKeeper scores)> openWindow;
    // Keeps the run in a recording file from now on.
    std::function<void(const std::string& path)> recordTo;
    // Shows the window, maximized.
    std::function<void()> showWindow;
    // Whether the program has been told to end from outside (a signal, the session's end), as
    // it may be while a box of the start is up; none: never.
    std::function<bool()> endRequested = nullptr;
};

// The whole start: NamedScores with the desktop's prompt, then the window made, the run recorded
// when a record path is given (before the window shows, so that every key the player presses is
// in it), and the window shown. False when the prompt was interrupted: no window is made, and
// the program ends with the score file as it was. Told to end once the window is made (while a
// box about kept results or the recording was up), the start goes no further and the window is
// never shown: the desktop then ends the run its way out, saving the table.
bool StartRun(const ScoreFilePlace& place, const RunDesktop& desktop,
              const std::optional<std::string>& recordPath = std::nullopt);

}  // namespace glimmertail
