// The save lock between processes, as two copies of the game take it.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "storage/SaveLock.h"
#include "tests/support/TempFolder.h"

namespace glimmertail {
namespace {

using namespace std::chrono_literals;
using testing::TempFolder;

// A pipe's two ends, closed when it goes.
struct Pipe {
    int read = -1;
    int write = -1;
    Pipe() {
        int ends[2];
        if (::pipe(ends) == 0) {
            read = ends[0];
            write = ends[1];
        }
    }
    ~Pipe() {
        CloseRead();
        CloseWrite();
    }
    void CloseRead() {
        if (read >= 0) {
            ::close(read);
            read = -1;
        }
    }
    void CloseWrite() {
        if (write >= 0) {
            ::close(write);
            write = -1;
        }
    }
    // One byte: 'y' or 'n'; 0 once the other end is closed.
    char Receive() const {
        char byte = 0;
        return ::read(read, &byte, 1) == 1 ? byte : 0;
    }
};

TEST(SaveLockBetweenProcesses, AFolderWhereTheLockFileGoesStillKeepsTwoCopiesApart) {
    TempFolder temp;
    const std::string lockPath = temp / "tapervine.ini.lock";
    std::filesystem::create_directory(lockPath);
    Pipe held;   // the holder says whether it has the lock
    Pipe letGo;  // closed when the holder is to let go
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        held.CloseRead();
        letGo.CloseWrite();
        const SaveLock lock(lockPath, 0ms);
        const char answer = lock.Held() ? 'y' : 'n';
        (void)!::write(held.write, &answer, 1);
        letGo.Receive();  // until the other end closes
        ::_exit(0);
    }
    held.CloseWrite();
    letGo.CloseRead();
    ASSERT_EQ(held.Receive(), 'y') << "the first copy has the lock";

    EXPECT_FALSE(SaveLock(lockPath, 20ms).Held()) << "the second waits, and goes without it";

    letGo.CloseWrite();
    int status = 0;
    ASSERT_EQ(::waitpid(holder, &status, 0), holder);
    EXPECT_TRUE(SaveLock(lockPath, 0ms).Held()) << "once the first has let go";
}

}  // namespace
}  // namespace glimmertail
