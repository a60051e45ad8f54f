/*
 * Checks where the recovery folder goes on POSIX: an absolute XDG_STATE_HOME has glimmertail
 * appended to it, while a relative, empty or unset one falls back to .local/state/glimmertail
 * under HOME.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "storage/SaveFile.h"
#include "tests/support/ScopedEnvironment.h"

namespace glimmertail {
namespace {

struct StateFolderCase {
    std::optional<std::string> stateHome;
    std::string expected;
};

TEST(SaveRecoveryFolder, FollowsTheXdgRulesForState) {
    const std::vector<StateFolderCase> cases = {
        {"/var/state", "/var/state/glimmertail"},
        {"relative/state", "/home/anna/.local/state/glimmertail"},
        {"", "/home/anna/.local/state/glimmertail"},
        {std::nullopt, "/home/anna/.local/state/glimmertail"},
    };
    for (const StateFolderCase& c : cases) {
        SCOPED_TRACE(c.stateHome.value_or("(unset)"));
        testing::ScopedEnvironment environment;
        // A nullopt here stands for the variable being unset, as the "(unset)" trace label shows.
        environment.Set("XDG_STATE_HOME", c.stateHome);
        environment.Set("HOME", "/home/anna");
        EXPECT_EQ(SaveRecoveryFolder(), c.expected);
    }
}

}  // namespace
}  // namespace glimmertail
