/*
 * Checks by a table of cases that XdgScoreFilePath builds the score file's path from HOME and
 * XDG_CONFIG_HOME, with each case run under its own ScopedEnvironment, and that XdgScoreFilePlace
 * keeps unsaved results under the default state folder. Expected paths that begin with "<user
 * home>" are filled in from the user database before they are compared.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "scores/XdgScoreFilePlace.h"
#include "tests/support/ScopedEnvironment.h"

namespace glimmertail {
namespace {

// "<user home>" in an expected path stands for the home folder the user database gives.
struct PlaceCase {
    const char* what;
    std::optional<std::string> home;
    std::optional<std::string> configHome;
    std::string expected;
};

// Replaces the mark only when it is a prefix. A home of "/" becomes "", so that "/.config/..."
// comes out with no doubled slash.
std::string Expanded(std::string text, const std::string& userHome) {
    const std::string mark = "<user home>";
    if (text.rfind(mark, 0) == 0) {
        text.replace(0, mark.size(), userHome == "/" ? "" : userHome);
    }
    return text;
}

TEST(XdgScoreFilePlace, FollowsTheXdgRules) {
    // Gives the home that the "no home" and "empty home" cases expect.
    const passwd* user = ::getpwuid(::getuid());
    ASSERT_NE(user, nullptr) << "the test runs as a user the system knows";
    const std::string inHome = "/home/anna/.config/glimmertail/tapervine.ini";
    const std::vector<PlaceCase> cases = {
        {"set", "/home/anna", "/cfg", "/cfg/glimmertail/tapervine.ini"},
        {"set with a trailing slash", "/home/anna", "/cfg/", "/cfg/glimmertail/tapervine.ini"},
        {"unset", "/home/anna", std::nullopt, inHome},
        {"empty", "/home/anna", "", inHome},
        // Relative values are ignored, so the table never depends on the folder the game
        // starts in.
        {"relative", "/home/anna", "cfg", inHome},
        {"relative with a dot", "/home/anna", "./cfg", inHome},
        {"home with a trailing slash", "/home/anna/", std::nullopt, inHome},
        {"home is the root", "/", std::nullopt, "/.config/glimmertail/tapervine.ini"},
        {"no home", std::nullopt, std::nullopt, "<user home>/.config/glimmertail/tapervine.ini"},
        {"empty home, relative config", "", "cfg", "<user home>/.config/glimmertail/tapervine.ini"},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case sets both variables afresh, and they are put back when the iteration ends.
        testing::ScopedEnvironment environment;
        environment.Set("HOME", c.home);
        environment.Set("XDG_CONFIG_HOME", c.configHome);
        const std::string path = XdgScoreFilePath();
        EXPECT_EQ(path, Expanded(c.expected, user->pw_dir));
        // Catches joins such as "/cfg/" plus "/glimmertail".
        EXPECT_EQ(path.find("//"), std::string::npos) << path;
    }
}

TEST(XdgScoreFilePlace, KeepsUnsavedResultsInTheStateFolder) {
    testing::ScopedEnvironment environment;
    environment.Set("HOME", "/home/anna");
    // With XDG_STATE_HOME unset, the default under HOME, ".local/state", applies.
    environment.Set("XDG_STATE_HOME", std::nullopt);
    const ScoreFilePlace place = XdgScoreFilePlace("/cfg/glimmertail/tapervine.ini");
    EXPECT_EQ(place.path, "/cfg/glimmertail/tapervine.ini");
    EXPECT_TRUE(place.formerPaths.empty());
    EXPECT_EQ(place.keptResultsPath, "/home/anna/.local/state/glimmertail/unsaved-results.ini");
}

}  // namespace
}  // namespace glimmertail
