// The next start on Windows puts back a table that a replace held up halfway left beside the
// score file, before the table is read: the player sees it, and the next save merges into it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "scores/ScoreKeeper.h"
#include "tests/support/TempFolder.h"

namespace glimmertail {
namespace {

namespace fs = std::filesystem;
using testing::PathText;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

TEST(ScoreKeeperOnWindows, TheNextStartPutsBackTheTableAReplaceLeftAside) {
    const TempFolder temp;
    const fs::path folder = temp.Path() / "Glimmertail";
    fs::create_directory(folder);
    // Where ReplaceFileW put the old file before the new one was held up, with the score file
    // gone and the whole new one still beside it.
    WriteBytes(PathText(folder / ".tapervine.ini.backup"),
               "[1]\r\nname=Anna\r\nrek=42\r\n[2]\r\nname=Bob\r\nrek=5\r\n");

    ScoreKeeper keeper(PathText(folder / "tapervine.ini"));

    EXPECT_EQ(keeper.Table().topNames[1], "Anna");
    EXPECT_EQ(keeper.Table().topScores[1], 42);
    EXPECT_EQ(keeper.Table().topNames[2], "Bob");
    EXPECT_EQ(keeper.Table().topScores[2], 5);
    EXPECT_FALSE(fs::exists(folder / ".tapervine.ini.backup"));

    keeper.SetPlayerName("Cleo");
    keeper.EnterResult(17);
    keeper.Save();
    const std::string saved = ReadBytes(PathText(folder / "tapervine.ini"));
    EXPECT_NE(saved.find("name=Anna\r\nrek=42"), std::string::npos) << saved;
    EXPECT_NE(saved.find("name=Cleo\r\nrek=17"), std::string::npos) << saved;
}

}  // namespace
}  // namespace glimmertail
