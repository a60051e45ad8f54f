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
using testing::TempFolder;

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
}

TEST(SaveLock, ALockFileThatCannotBeMadeIsNoLockAndNoError) {
    TempFolder temp;
    const SaveLock lock(temp / "missing/folder/tapervine.ini.lock", 10ms);
    EXPECT_FALSE(lock.Held());
}

}  // namespace
}  // namespace glimmertail
