#include "storage/SaveLock.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TempFolder.h"

namespace glimmertail {
namespace {

using namespace std::chrono_literals;
using testing::FileSystemPath;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

TEST(SaveLock, OneHolderAtATimeAndTheNextOneOnceItLetsGo) {
    TempFolder temp;
    const std::string lockPath = temp / "tapervine.ini.lock";
    std::optional<SaveLock> first;
    first.emplace(lockPath, 0ms);
    ASSERT_TRUE(first->Held());
    EXPECT_TRUE(std::filesystem::is_regular_file(FileSystemPath(lockPath)));

    // Another holder, even in the same process, waits its time and is told the lock is busy.
    const SaveLock second(lockPath, 50ms);
    EXPECT_FALSE(second.Held());
    EXPECT_TRUE(second.Busy());
    EXPECT_EQ(second.Failure(), "");

    first.reset();
    const SaveLock third(lockPath, 0ms);
    EXPECT_TRUE(third.Held());
    // It is no part of the data.
    EXPECT_EQ(ReadBytes(lockPath), "");
}

TEST(SaveLock, TheFirstLockMakesTheFoldersItsFileGoesIn) {
    TempFolder temp;
    const std::string lockPath = temp / "config/glimmertail/tapervine.ini.lock";
    const SaveLock first(lockPath, 0ms);
    EXPECT_TRUE(first.Held());
    EXPECT_TRUE(std::filesystem::is_directory(FileSystemPath(temp / "config/glimmertail")));
    // Two copies saving for the first time are kept apart all the same.
    const SaveLock second(lockPath, 0ms);
    EXPECT_FALSE(second.Held());
}

TEST(SaveLock, ALockFileThatCannotBeMadeIsNoError) {
    TempFolder temp;
    // A file stands where its folder should be.
    WriteBytes(temp / "config", "in the way");
    const SaveLock lock(temp / "config/glimmertail/tapervine.ini.lock", 10ms);
#ifdef _WIN32
    // Windows locks the file's name instead, which needs no folder.
    EXPECT_TRUE(lock.Held());
#else
    // Nor is there a folder to lock: no other copy holds it, and the reason is told.
    EXPECT_FALSE(lock.Held());
    EXPECT_FALSE(lock.Busy());
    EXPECT_EQ(lock.Failure(), std::strerror(ENOTDIR));
#endif
}

struct LockFileInTheWay {
    const char* what;
    std::function<void(const std::string& lockPath)> make;
};

TEST(SaveLock, ALockFileThatCannotBeOpenedStillKeepsCopiesApart) {
    const std::vector<LockFileInTheWay> cases = {
        {"a folder",
         [](const std::string& lockPath) {
             std::filesystem::create_directory(FileSystemPath(lockPath));
         }},
#ifdef _WIN32
        {"a read-only file",
         [](const std::string& lockPath) {
             WriteBytes(lockPath, "");
             std::filesystem::permissions(FileSystemPath(lockPath),
                                          std::filesystem::perms::owner_read);
         }},
#else
        {"a dangling link",
         [](const std::string& lockPath) { std::filesystem::create_symlink("nowhere", lockPath); }},
#endif
    };
    for (const LockFileInTheWay& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        const std::string lockPath = temp / "tapervine.ini.lock";
        c.make(lockPath);
        std::optional<SaveLock> first;
        first.emplace(lockPath, 0ms);
        EXPECT_TRUE(first->Held());
        // Another copy, as another thread stands for it here, waits its time and goes without.
        bool otherHeld = true;
        std::thread([&] { otherHeld = SaveLock(lockPath, 20ms).Held(); }).join();
        EXPECT_FALSE(otherHeld);
        first.reset();
        std::thread([&] { otherHeld = SaveLock(lockPath, 0ms).Held(); }).join();
        EXPECT_TRUE(otherHeld);
#ifdef _WIN32
        std::filesystem::permissions(FileSystemPath(lockPath), std::filesystem::perms::all);
#endif
    }
}

}  // namespace
}  // namespace glimmertail
