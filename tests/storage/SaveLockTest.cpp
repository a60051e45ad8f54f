#include "storage/SaveLock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "storage/SaveFile.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace glimmertail {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using testing::ReadBytes;
using testing::TempFolder;

TEST(SaveLock, TheFirstLockMakesItsFoldersAndKeepsOthersOutUntilItGoes) {
    TempFolder temp;
    const std::string lockPath = temp / "config/glimmertail/tapervine.ini.lock";
    {
        const SaveLock first(lockPath, milliseconds(0));
        EXPECT_TRUE(first.Held());
        struct stat folder {};
        ASSERT_EQ(::stat((temp / "config/glimmertail").c_str(), &folder), 0);
        EXPECT_EQ(folder.st_mode & 07777, 0700u);

        const SaveLock second(lockPath, milliseconds(0));
        EXPECT_FALSE(second.Held());
    }
    const SaveLock third(lockPath, milliseconds(0));
    EXPECT_TRUE(third.Held());
    EXPECT_EQ(ReadBytes(lockPath), "");
}

struct StateFolderCase {
    std::optional<std::string> stateHome;
    std::optional<std::string> home;
    std::string expected;
};

TEST(SaveRecoveryFolder, FollowsTheXdgRulesForState) {
    const std::vector<StateFolderCase> cases = {
        {"/var/state", "/home/anna", "/var/state/glimmertail"},
        {"relative/state", "/home/anna", "/home/anna/.local/state/glimmertail"},
        {"", "/home/anna", "/home/anna/.local/state/glimmertail"},
        {std::nullopt, "/home/anna", "/home/anna/.local/state/glimmertail"},
    };
    for (const StateFolderCase& c : cases) {
        SCOPED_TRACE(c.stateHome.value_or("(unset)"));
        testing::ScopedEnvironment environment;
        environment.Set("XDG_STATE_HOME", c.stateHome);
        environment.Set("HOME", c.home);
        EXPECT_EQ(SaveRecoveryFolder(), c.expected);
    }
}

}  // namespace
}  // namespace glimmertail
