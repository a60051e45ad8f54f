/*
 * Runs the shared start: the scores are read, the name is asked through the desktop's prompt, the
 * window is opened, recording begins and the window is shown, with each later step skipped once an
 * end is requested.
 */
#include "presentation/RunStart.h"

#include <utility>

namespace glimmertail {

NameQuestion AskingWith(std::function<NamePromptAnswer(const std::string& offered)> prompt) {
    // The prompt is moved into the lambda, so the returned question holds its own copy.
    return [prompt = std::move(prompt)](const std::string& offered) {
        return GivenName(offered, prompt(offered));
    };
}

std::optional<ScoreKeeper> NamedScores(const ScoreFilePlace& place, const NameQuestion& askName) {
    // The table is read before the prompt, which offers the last player's name from it.
    ScoreKeeper scores(place);
    std::optional<std::string> name = askName(scores.OfferedName());
    if (!name) {
        return std::nullopt;
    }
    scores.SetPlayerName(std::move(*name));
    return scores;
}

bool StartRun(const ScoreFilePlace& place, const RunDesktop& desktop,
              const std::optional<std::string>& recordPath) {
    std::optional<ScoreKeeper> scores = NamedScores(place, AskingWith(desktop.askName));
    if (!scores) {
        return false;
    }
    // An unset endRequested reads as never ending; it is asked again before each step, since a
    // request can arrive during openWindow or recordTo.
    const auto ending = [&desktop] { return desktop.endRequested && desktop.endRequested(); };
    desktop.openWindow(std::move(*scores));
    if (recordPath && !ending()) {
        desktop.recordTo(*recordPath);
    }
    if (!ending()) {
        desktop.showWindow();
    }
    return true;
}

}  // namespace glimmertail
