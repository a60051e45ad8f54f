// What only POSIX shows of saves taking turns: a lock another copy holds with flock, and copies
// that are separate processes.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "scores/ScoreFile.h"
#include "scores/ScoreKeeper.h"
#include "session/PlaySession.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScreenlessFrontEnd.h"
#include "tests/support/TempFolder.h"

namespace glimmertail {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

using Entry = std::pair<std::string, std::int32_t>;

std::vector<Entry> ShownOf(const HighScoreTable& table) {
    std::vector<Entry> shown;
    for (int slot = 1; slot <= ShownSlots; ++slot) {
        shown.emplace_back(table.topNames[slot], table.topScores[slot]);
    }
    return shown;
}

ScoreKeeper KeeperFor(const std::string& path, const std::string& player) {
    ScoreKeeper keeper(path);
    keeper.SetPlayerName(player);
    return keeper;
}

TEST(ScoreKeeperPosix, ASaveWaitsItsTimeForALockHeldTooLongAndThenLeavesItsResultForLater) {
    TempFolder temp;
    const std::string path = temp / "tapervine.ini";
    ScoreKeeper keeper = KeeperFor(path, "Zed");
    // Another copy holds the lock and is hung.
    const int held = ::open(keeper.LockPath().c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    keeper.EnterResult(6);
    const auto start = std::chrono::steady_clock::now();
    const SaveReport report = keeper.Save();
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, ScoreKeeper::LockWait);
    EXPECT_TRUE(report.waiting.has_value());
    EXPECT_FALSE(fs::exists(path));
    ::close(held);

    keeper.Save();
    EXPECT_EQ(ShownOf(ScoreKeeper(path).Table())[0], Entry("Zed", 6));
    // The lock file is no part of the data: it stays empty.
    EXPECT_EQ(ReadBytes(keeper.LockPath()), "");
}

// Runs work in a child process, which ends with it; the child's status says whether it threw.
pid_t InChild(const std::function<void()>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
        int status = 0;
        try {
            work();
        } catch (...) {
            status = 1;
        }
        ::_exit(status);
    }
    return child;
}

TEST(ScoreKeeperPosix, CopiesSavingAtOnceLoseNoResultEvenOnTheirFirstSave) {
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        TempFolder temp;
        // The folder is not there yet: the first saves make it, and must still take turns.
        const std::string path = temp / "config/glimmertail/tapervine.ini";
        const std::string go = temp / "go";
        // Each copy ends five games, saving after each, all at the same time as the other.
        auto copy = [&](const std::string& player, std::int32_t first) {
            return InChild([&, player, first] {
                ScoreKeeper keeper = KeeperFor(path, player);
                while (!fs::exists(go)) {
                    std::this_thread::yield();
                }
                for (std::int32_t length = first; length < first + 50; length += 10) {
                    keeper.EnterResult(length);
                    keeper.Save();
                }
            });
        };
        const pid_t ann = copy("Ann", 10);
        const pid_t bea = copy("Bea", 15);
        ASSERT_GT(ann, 0);
        ASSERT_GT(bea, 0);
        WriteBytes(go, "");
        for (const pid_t child : {ann, bea}) {
            int status = -1;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        const std::vector<Entry> all = {{"Bea", 55}, {"Ann", 50}, {"Bea", 45}, {"Ann", 40},
                                        {"Bea", 35}, {"Ann", 30}, {"Bea", 25}, {"Ann", 20},
                                        {"Bea", 15}, {"Ann", 10}};
        EXPECT_EQ(ShownOf(ScoreKeeper(path).Table()), all);
    }
}

TEST(ScoreKeeperPosix, ASaveThatHadToSplitAHardLinkIsToldThePlayerOnceARun) {
    TempFolder temp;
    testing::ScopedEnvironment environment;
    const std::string path = temp / "tapervine.ini";
    const std::string backup = temp / "backup.ini";
    WriteBytes(path, "[1]\nname=Old\nrek=1\n");
    fs::create_hard_link(path, backup);
    // No copy of the old table can be kept, in the state folder or beside the file.
    WriteBytes(temp / "state", "not a folder");
    environment.Set("XDG_STATE_HOME", temp / "state");
    fs::create_directory(temp / ".tapervine.ini.in-place-save");
    const std::string told = "The scores were saved to " + path +
                             " as a file of its own: its other hard links keep the old table.\n" +
                             "No recovery copy could be kept in " + temp / "state/glimmertail" +
                             ": " + std::strerror(ENOTDIR);

    testing::ScreenlessFrontEnd frontEnd;
    ScoreKeeper keeper(path);
    keeper.SetPlayerName("Cy");
    PlaySession session(frontEnd, std::move(keeper), 1);
    session.Start();
    const auto gameOver = [&] {
        session.Game().LayOut({{4, 1}, {4, 2}, {4, 3}}, Heading::Up, Grid());
        session.Tick();  // into the top edge
    };
    gameOver();
    EXPECT_EQ(frontEnd.errors, std::vector<std::string>{told});
    EXPECT_EQ(ReadBytes(backup), "[1]\nname=Old\nrek=1\n");

    // The player's tool links the backup again: the next save splits it again, without a word.
    fs::remove(backup);
    fs::create_hard_link(path, backup);
    gameOver();
    EXPECT_EQ(frontEnd.errors, std::vector<std::string>{told});
    EXPECT_EQ(frontEnd.top10Shown, 2);
    EXPECT_EQ(session.Finish(), std::nullopt);
    HighScoreTable saved;
    ReadScoreFile(path, saved);
    EXPECT_EQ(ShownOf(saved)[0], (Entry{"Cy", 3}));
    EXPECT_EQ(ShownOf(saved)[1], (Entry{"Cy", 3}));
    EXPECT_EQ(ShownOf(saved)[2], (Entry{"Old", 1}));
}

}  // namespace
}  // namespace glimmertail
