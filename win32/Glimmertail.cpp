// Glimmertail for the Windows desktop: steer the bear-faced snake, eat the lit candles, keep your
// place in the Top 10.

#include <windows.h>

#include <commctrl.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/RandomSource.h"
#include "presentation/CommandLine.h"
#include "presentation/NameText.h"
#include "presentation/ReplayStart.h"
#include "presentation/RunStart.h"
#include "scores/ScoreKeeper.h"
#include "scores/WindowsScoreFilePlace.h"
#include "win32/CommandLineOutput.h"
#include "win32/MainWindow.h"
#include "win32/NamePrompt.h"

namespace {

using namespace glimmertail;

// The command line as the C run-time split it, Windows' way, in UTF-8 as the game keeps text.
std::vector<std::string> Arguments() {
    std::vector<std::string> arguments;
    for (int i = 0; __wargv != nullptr && i < __argc; ++i) {
        const std::wstring word(__wargv[i]);
        arguments.push_back(TypedName(std::u16string(word.begin(), word.end())));
    }
    // The help names the program as it is called, without the folder it happens to be in.
    if (!arguments.empty()) {
        const std::size_t folder = arguments.front().find_last_of("\\/:");
        if (folder != std::string::npos) {
            arguments.front().erase(0, folder + 1);
        }
    }
    return arguments;
}

// Runs the shown window's messages until it is closed; gives the program's exit status.
int RunWindow(MainWindow& window) {
    MSG message{};
    int status = 0;
    for (;;) {
        const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            status = static_cast<int>(message.wParam);
            break;
        }
        if (got == -1) {
            break;
        }
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    // Closing the window has saved; whatever else ended the loop, the table is saved all the same.
    window.SaveOnExit();
    return status;
}

int RunGame(std::uint32_t seed, const std::optional<std::string>& recordPath) {
    std::unique_ptr<MainWindow> window;
    const RunDesktop desktop{
        .askName = [](const std::string& offered) { return AskPlayerName(offered); },
        .openWindow =
            [&window, seed](ScoreKeeper scores) {
                window = std::make_unique<MainWindow>(std::move(scores), seed);
            },
        .recordTo = [&window](const std::string& path) { window->RecordTo(path); },
        .showWindow = [&window] { window->Show(); },
    };
    if (!StartRun(WindowsScoreFilePlace(CurrentWindowsFolders()), desktop, recordPath)) {
        return 0;  // no game was played and no name given: nothing to save
    }
    return RunWindow(*window);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    const CommandLine commandLine = ReadCommandLine(Arguments(), GLIMMERTAIL_VERSION);
    if (!commandLine.message.empty()) {
        ShowCommandLineMessage(commandLine.message, commandLine.messageIsError);
    }
    if (commandLine.exitStatus) {
        return *commandLine.exitStatus;
    }

    std::optional<PlayRecording> replay;
    if (commandLine.replayPath) {
        ReplayStart start = StartReplay(*commandLine.replayPath, commandLine.checkReplay);
        if (!start.output.empty()) {
            ShowCommandLineMessage(start.output, false);
        }
        if (!start.errors.empty()) {
            ShowCommandLineMessage(start.errors, true);
        }
        if (start.exitStatus) {
            return *start.exitStatus;
        }
        replay = std::move(start.recording);
    }

    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                        ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&controls);
    if (replay) {
        MainWindow window(std::move(*replay), commandLine.replayUntil);
        window.Show();
        return RunWindow(window);
    }
    return RunGame(commandLine.seed.value_or(SeededRandom::SeedFromClock()),
                   commandLine.recordPath);
}
