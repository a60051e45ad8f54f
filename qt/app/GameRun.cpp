#include "qt/app/GameRun.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

#include <memory>
#include <optional>
#include <utility>

#include "presentation/RunStart.h"
#include "qt/app/ExitRequests.h"
#include "qt/app/SaveAtProcessExit.h"
#include "qt/widgets/MainWindow.h"
#include "qt/widgets/NamePrompt.h"
#include "scores/XdgScoreFilePlace.h"

namespace glimmertail {
namespace {

// Closes the modal dialogs, innermost first, and ends every event loop, the program's own
// included: each dialog's exec() returns as if it had been cancelled, and so does the program's.
void EndEveryLoop() {
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        } else {
            modal->close();
        }
        if (QApplication::activeModalWidget() == modal) {
            break;  // it would not close; its loop ends below all the same
        }
    }
    QCoreApplication::exit(0);
}

}  // namespace

int RunGame(const std::string& scoreFilePath, std::uint32_t randomSeed,
            const std::optional<std::string>& recordPath) {
    ExitRequests exitRequests;
    MainWindow* window = nullptr;
    QObject::connect(&exitRequests, &ExitRequests::Requested, [&window] {
        // Saved before any window is touched: at a logout the display may be going too.
        if (window != nullptr) {
            window->SaveOnExit(SaveFailures::ToStandardError);
        }
        EndEveryLoop();
    });

    std::unique_ptr<MainWindow> game;
    const RunDesktop desktop{
        .askName =
            [&exitRequests](const std::string& offered) {
                NamePromptAnswer answer = AskPlayerName(offered);
                if (exitRequests.Arrived()) {
                    answer.close = PromptClose::Interrupted;
                }
                return answer;
            },
        .openWindow =
            [&game, &window, randomSeed](ScoreKeeper scores) {
                game = std::make_unique<MainWindow>(std::move(scores), randomSeed);
                window = game.get();
            },
        .recordTo = [&game](const std::string& path) { game->Session().RecordTo(path); },
        .showWindow = [&game] { game->showMaximized(); },
        .endRequested = [&exitRequests] { return exitRequests.Arrived(); },
    };
    // A lost display ends the program from inside Qt, and the table is saved then too.
    const SaveAtProcessExit lastSave([&game] {
        if (game != nullptr) {
            game->SaveOnExit(SaveFailures::ToStandardError);
        }
    });
    if (!StartRun(XdgScoreFilePlace(scoreFilePath), desktop, recordPath)) {
        return 0;  // no game was played and no name given: nothing to save
    }
    if (exitRequests.Arrived()) {
        // Told to end while a box of the start was up: the window never showed, and no later
        // request would be announced.
        window = nullptr;
        game->SaveOnExit(SaveFailures::ToStandardError);
        return 0;
    }
    const int status = QApplication::exec();
    // Closing the window has saved, and so has a request from outside; whatever else ended the
    // loop, the table is saved on the way out all the same. A request from outside now only
    // closes a box that is still up.
    window = nullptr;
    game->SaveOnExit(SaveFailures::ToStandardError);
    return status;
}

int RunReplay(PlayRecording recording, std::optional<std::uint32_t> lastStep) {
    ExitRequests exitRequests;
    QObject::connect(&exitRequests, &ExitRequests::Requested, [] { EndEveryLoop(); });
    MainWindow window(std::move(recording), lastStep);
    window.showMaximized();
    return QApplication::exec();
}

}  // namespace glimmertail
