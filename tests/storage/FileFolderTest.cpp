#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "storage/SaveFile.h"
#include "tests/support/TempFolder.h"

namespace glimmertail {
namespace {

using testing::FileSystemPath;
using testing::TempFolder;
using testing::WriteBytes;

// Whether the score file's folder is there decides whether the game locks before its first read,
// so a folder named in UTF-8 must be found on Windows too, not read in the system's code page.
TEST(FileFolderExists, FindsTheFolderAFileIsOrWouldBeIn) {
    TempFolder temp;
    std::filesystem::create_directory(FileSystemPath(temp / "J\xC3\xBCrgen"));
    WriteBytes(temp / "a file", "");

    struct Case {
        std::string path;
        bool exists;
    };
    const Case cases[] = {
        {temp / "tapervine.ini", true},
        {temp / "J\xC3\xBCrgen/tapervine.ini", true},
        {temp / "missing/tapervine.ini", false},
        {temp / "a file/tapervine.ini", false},
        {"tapervine.ini", true},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(FileFolderExists(test.path), test.exists) << test.path;
    }
}

}  // namespace
}  // namespace glimmertail
