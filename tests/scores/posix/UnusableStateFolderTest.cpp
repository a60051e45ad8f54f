// A state folder the player cannot use (one a run as root left behind, a base folder at mode 000,
// a loop of links, a file in its place) costs no save of a score file the player can write: a
// plain save needs nothing from it, and a hard-linked file keeps its copy of the old table beside
// itself.

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "scores/ScoreKeeper.h"
#include "scores/XdgScoreFilePlace.h"
#include "storage/IniWriteError.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace glimmertail {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempFolder;

// The player a test run as root saves as, since no folder's mode would stop root itself.
constexpr uid_t Player = 65534;  // nobody

// Runs work as the player in a child process; its status, or -1 when it did not end normally.
int AsThePlayer(const std::function<int()>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
        int status = 2;
        if (::geteuid() != 0 ||
            (::setgroups(0, nullptr) == 0 && ::setgid(Player) == 0 && ::setuid(Player) == 0)) {
            try {
                status = work();
            } catch (...) {
                status = 4;
            }
        }
        ::_exit(status);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

// The player's own folder, holding the score file and a state base folder of the test's own.
struct PlayersHome {
    TempFolder temp;
    std::string config = temp / "config";
    std::string scoreFile = config + "/tapervine.ini";
    std::string state = temp / "state";
    testing::ScopedEnvironment environment;
    bool ready = false;  // the folders are the player's

    PlayersHome() {
        fs::permissions(temp.Path(), fs::perms(0755));
        fs::create_directory(config);
        fs::create_directory(state);
        environment.Set("XDG_STATE_HOME", state);
        ready = ::geteuid() != 0 || (::chown(config.c_str(), Player, Player) == 0 &&
                                     ::chown(state.c_str(), Player, Player) == 0);
    }
    ~PlayersHome() {
        // Let the folder be cleared away whatever a case did to it.
        std::error_code ignored;
        fs::permissions(state, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::permissions(state + "/glimmertail", fs::perms::owner_all, fs::perm_options::add,
                        ignored);
    }
};

struct SpoiltStateCase {
    std::string what;
    std::function<void(const PlayersHome& home)> spoil;
};

const std::vector<SpoiltStateCase>& SpoiltStates() {
    static const std::vector<SpoiltStateCase> cases = {
        {"the game's state folder is root's, private to it, as a run as root leaves it",
         [](const PlayersHome& home) {
             fs::create_directory(home.state + "/glimmertail");
             // Not root: a folder of the player's own at mode 000 stops the player as well.
             fs::permissions(home.state + "/glimmertail",
                             ::geteuid() == 0 ? fs::perms(0700) : fs::perms::none);
         }},
        {"the state base folder is at mode 000",
         [](const PlayersHome& home) { fs::permissions(home.state, fs::perms::none); }},
        {"the game's state folder is a loop of links",
         [](const PlayersHome& home) {
             fs::create_symlink("loop", home.state + "/glimmertail");
             fs::create_symlink("glimmertail", home.state + "/loop");
         }},
        {"a file stands where the game's state folder should be",
         [](const PlayersHome& home) { testing::WriteBytes(home.state + "/glimmertail", "x"); }},
    };
    return cases;
}

// "[1]", "name=Cy", "rek=7" on lines of their own, as a save of Cy's 7 into an empty table puts.
bool HoldsCysSeven(const std::string& text) {
    return text.find("[1]\nname=Cy\nrek=7\n") != std::string::npos;
}

// The player's run as the game makes it: the score file read, one game of length 7 played, then
// saved. 0 when saved, 3 when the save failed (said on standard error).
int PlayAndSave(const std::string& scoreFile) {
    ScoreKeeper scores(XdgScoreFilePlace(scoreFile));
    scores.SetPlayerName("Cy");
    scores.EnterResult(7);
    try {
        scores.Save();
    } catch (const IniWriteError& error) {
        std::fprintf(stderr, "said: %s\n", error.what());
        return 3;
    }
    return 0;
}

TEST(UnusableStateFolder, APlainSaveNeedsNothingFromIt) {
    for (const SpoiltStateCase& c : SpoiltStates()) {
        SCOPED_TRACE(c.what);
        PlayersHome home;
        ASSERT_TRUE(home.ready);
        c.spoil(home);

        EXPECT_EQ(AsThePlayer([&] { return PlayAndSave(home.scoreFile); }), 0);

        EXPECT_TRUE(HoldsCysSeven(ReadBytes(home.scoreFile))) << ReadBytes(home.scoreFile);
    }
}

TEST(UnusableStateFolder, AHardLinkedFileKeepsItsOldTableBesideItAndEveryNameSeesTheNew) {
    for (const SpoiltStateCase& c : SpoiltStates()) {
        SCOPED_TRACE(c.what);
        PlayersHome home;
        ASSERT_TRUE(home.ready);
        testing::WriteBytes(home.scoreFile, "; the player's own\n");
        const std::string backup = home.config + "/backup.ini";
        fs::create_hard_link(home.scoreFile, backup);
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(home.scoreFile.c_str(), Player, Player), 0);
        }
        c.spoil(home);

        EXPECT_EQ(AsThePlayer([&] { return PlayAndSave(home.scoreFile); }), 0);

        EXPECT_TRUE(HoldsCysSeven(ReadBytes(backup))) << ReadBytes(backup);
        EXPECT_TRUE(fs::equivalent(home.scoreFile, backup));
        // The copy of the old table beside the file went once the new one was whole.
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(home.config)) {
            files.push_back(entry.path().filename().string());
        }
        std::sort(files.begin(), files.end());
        EXPECT_EQ(files,
                  (std::vector<std::string>{"backup.ini", "tapervine.ini", "tapervine.ini.lock"}));
    }
}

}  // namespace
}  // namespace glimmertail
