// The start of a run, as both desktops make it: the table is read, the prompt offers the last
// player's name, and its answer names the player (OK: the entry's text, or the offered name's own
// bytes while the entry still reads as it; Cancel: the offered name; an interrupted prompt: no
// game at all and the score file untouched); then the window is made, recorded when asked, and
// shown.

#include "presentation/RunStart.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TempFolder.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace glimmertail {
namespace {

using testing::PathText;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// A desktop whose prompt closes as told, and which notes what it was asked to do, in order.
class FakeDesktop {
  public:
    explicit FakeDesktop(NamePromptAnswer answer) : answer_(std::move(answer)) {}

    RunDesktop Desktop() {
        return RunDesktop{
            .askName =
                [this](const std::string& offered) {
                    offered_.push_back(offered);
                    steps_.push_back("prompt");
                    return answer_;
                },
            .openWindow =
                [this](ScoreKeeper scores) {
                    player_ = scores.Table().playerName;
                    steps_.push_back("window");
                },
            .recordTo = [this](const std::string& path) { steps_.push_back("record " + path); },
            .showWindow = [this] { steps_.push_back("show"); },
            .endRequested = [this] { return !endAfter.empty() && steps_.back() == endAfter; },
        };
    }

    // The step during which the program is told to end (a signal while its box is up); none
    // when empty.
    std::string endAfter;

    const std::vector<std::string>& Offered() const { return offered_; }
    const std::vector<std::string>& Steps() const { return steps_; }
    // The player the window was made for, if it was.
    const std::optional<std::string>& Player() const { return player_; }

  private:
    NamePromptAnswer answer_;
    std::vector<std::string> offered_;
    std::vector<std::string> steps_;
    std::optional<std::string> player_;
};

// A score file whose working slot names the last player.
std::string FileNaming(const std::string& lastPlayer) {
    return "[1]\nname=Anna\nrek=12\n[11]\nname=" + lastPlayer + "\nrek=0\n";
}

struct Case {
    const char* what;
    std::string lastPlayer;
    NamePromptAnswer answer;
    std::string player;
};

TEST(RunStart, ThePromptOffersTheLastPlayerAndItsAnswerNamesThePlayer) {
    const std::vector<Case> cases = {
        {"the offered name kept", "Anna", {PromptClose::Ok, u"Anna"}, "Anna"},
        {"a name typed", "Anna", {PromptClose::Ok, u"Bea"}, "Bea"},
        {"a typed name in UTF-8",
         "Anna",
         {PromptClose::Ok, u"Zo\u00EB\U0001F56F"},
         "Zo\xC3\xAB\xF0\x9F\x95\xAF"},
        {"half a surrogate pair typed", "Anna", {PromptClose::Ok, u"a\xD83D"}, "a?"},
        {"an empty answer", "Anna", {PromptClose::Ok, u""}, ""},
        {"the offered name, changed, then cancelled",
         "Anna",
         {PromptClose::Cancel, u"Bea"},
         "Anna"},
        {"the offered name whole however long",
         std::string(300, 'a'),
         {PromptClose::Ok, std::u16string(300, u'a')},
         std::string(300, 'a')},
        {"a long offered name cut, as an entry of 255 would show it",
         std::string(300, 'a'),
         {PromptClose::Ok, std::u16string(255, u'a')},
         std::string(255, 'a')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TempFolder folder;
        const std::string path = PathText(folder.Path() / "tapervine.ini");
        WriteBytes(path, FileNaming(c.lastPlayer));
        FakeDesktop desktop(c.answer);

        EXPECT_TRUE(StartRun(ScoreFilePlace{path, {}, {}}, desktop.Desktop()));

        EXPECT_EQ(desktop.Offered(), std::vector<std::string>{c.lastPlayer});
        EXPECT_EQ(desktop.Player(), c.player);
        EXPECT_EQ(desktop.Steps(), (std::vector<std::string>{"prompt", "window", "show"}));
    }
}

TEST(RunStart, ANameSavedInAnotherEncodingComesBackAsItsOwnBytes) {
#ifdef _WIN32
    if (::GetACP() != 1252) {
        GTEST_SKIP() << "the name below reads as Windows-1252";
    }
#endif
    const std::string saved = "J\xFCrgen";  // Windows-1252, not UTF-8
    const TempFolder folder;
    const std::string path = PathText(folder.Path() / "tapervine.ini");
    WriteBytes(path, FileNaming(saved));
    FakeDesktop desktop({PromptClose::Ok, u"J\u00FCrgen"});

    EXPECT_TRUE(StartRun(ScoreFilePlace{path, {}, {}}, desktop.Desktop()));

    EXPECT_EQ(desktop.Player(), saved);
}

TEST(RunStart, WithoutAScoreFileThePromptOffersADash) {
    const TempFolder folder;
    FakeDesktop desktop({PromptClose::Cancel, u"typed, then cancelled"});

    EXPECT_TRUE(StartRun(ScoreFilePlace{PathText(folder.Path() / "tapervine.ini"), {}, {}},
                         desktop.Desktop()));

    EXPECT_EQ(desktop.Offered(), std::vector<std::string>{"-"});
    EXPECT_EQ(desktop.Player(), "-");
}

TEST(RunStart, AScoreFileThatCannotBeReadGivesAnEmptyTableAndTheGameStarts) {
    const TempFolder folder;
    // A folder where the file should be: there is a name, but no file to read.
    const std::filesystem::path path = folder.Path() / "tapervine.ini";
    std::filesystem::create_directory(path);
    FakeDesktop desktop({PromptClose::Ok, u"Bea"});

    EXPECT_TRUE(StartRun(ScoreFilePlace{PathText(path), {}, {}}, desktop.Desktop()));

    EXPECT_EQ(desktop.Offered(), std::vector<std::string>{"-"});
    EXPECT_EQ(desktop.Player(), "Bea");
    EXPECT_EQ(desktop.Steps(), (std::vector<std::string>{"prompt", "window", "show"}));
}

TEST(RunStart, AnInterruptedPromptStartsNoGameAndLeavesTheScoreFileAsItWas) {
    const TempFolder folder;
    const std::string path = PathText(folder.Path() / "tapervine.ini");
    const std::string before = FileNaming("Anna");
    WriteBytes(path, before);
    FakeDesktop desktop({PromptClose::Interrupted, u"Bea"});

    EXPECT_FALSE(StartRun(ScoreFilePlace{path, {}, {}}, desktop.Desktop(), "run.txt"));

    EXPECT_EQ(desktop.Steps(), std::vector<std::string>{"prompt"});
    EXPECT_EQ(desktop.Player(), std::nullopt);
    EXPECT_EQ(ReadBytes(path), before);
}

TEST(RunStart, ARecordedRunIsRecordedBeforeTheWindowShows) {
    const TempFolder folder;
    FakeDesktop desktop({PromptClose::Ok, u"Bea"});

    EXPECT_TRUE(StartRun(ScoreFilePlace{PathText(folder.Path() / "tapervine.ini"), {}, {}},
                         desktop.Desktop(), "run.txt"));

    EXPECT_EQ(desktop.Steps(),
              (std::vector<std::string>{"prompt", "window", "record run.txt", "show"}));
}

// A signal or the session's end while the box about kept results (shown as the window is made)
// or the box about the recording is up: the start goes no further, and the window never shows.
TEST(RunStart, ARunToldToEndWhileABoxOfTheStartIsUpNeverShowsItsWindow) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"window", {"prompt", "window"}},
        {"record run.txt", {"prompt", "window", "record run.txt"}},
    };
    for (const auto& [endAfter, steps] : cases) {
        SCOPED_TRACE(endAfter);
        const TempFolder folder;
        FakeDesktop desktop({PromptClose::Ok, u"Bea"});
        desktop.endAfter = endAfter;

        EXPECT_TRUE(StartRun(ScoreFilePlace{PathText(folder.Path() / "tapervine.ini"), {}, {}},
                             desktop.Desktop(), "run.txt"));

        EXPECT_EQ(desktop.Steps(), steps);
        EXPECT_EQ(desktop.Player(), "Bea");
    }
}

}  // namespace
}  // namespace glimmertail
