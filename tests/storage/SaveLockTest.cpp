#include "storage/SaveLock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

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

    // Another holder, even in the same process, waits its time and goes on without the lock.
    const SaveLock second(lockPath, 50ms);
    EXPECT_FALSE(second.Held());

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

TEST(SaveLock, ALockFileThatCannotBeMadeIsNoLockAndNoError) {
    TempFolder temp;
    // A file stands where its folder should be.
    WriteBytes(temp / "config", "in the way");
    const SaveLock lock(temp / "config/glimmertail/tapervine.ini.lock", 10ms);
    EXPECT_FALSE(lock.Held());
}

}  // namespace
}  // namespace glimmertail
