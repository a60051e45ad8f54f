// The score file on POSIX: a save cut short by a full disk.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "scores/ScoreFile.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WriteFailure.h"

namespace glimmertail {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;
using testing::WriteFailureMessage;

// Lets files grow no larger than a few bytes, the way a full disk stops a write part way.
class ScopedFileSizeLimit {
  public:
    explicit ScopedFileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldSignal_ = ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, old_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~ScopedFileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        ::signal(SIGXFSZ, oldSignal_);
    }

  private:
    rlimit old_{};
    decltype(SIG_IGN) oldSignal_;
};

TEST(ScoreFile, AWriteThatRunsOutOfRoomLeavesTheOldFileWholeAndNoLeftovers) {
    TempFolder temp;
    const std::string path = temp / "tapervine.ini";
    const std::string old = "[1]\nname=Anna\nrek=42\n; hand-made\n";
    WriteBytes(path, old);
    HighScoreTable table;
    ReadScoreFile(path, table);
    table.playerName = "Bob";

    std::string message;
    {
        const ScopedFileSizeLimit limit(old.size() + 10);
        message = WriteFailureMessage([&] { WriteScoreFile(path, table); });
    }

    EXPECT_EQ(message, testing::WriteFailureText(path, EFBIG, 0));
    EXPECT_EQ(ReadBytes(path), old);
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(temp.Path())) {
        files.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(files, std::vector<std::string>{"tapervine.ini"});
}

}  // namespace
}  // namespace glimmertail
