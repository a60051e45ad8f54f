/*
 * Tests IniFile, which reads a settings file into an IniText, keeps writes in memory and puts them
 * on disk in UpdateFile. Each test builds real files in a TempFolder, then checks the bytes on
 * disk with ReadBytes and any error text with WriteFailureMessage and WriteFailureText. The cases
 * cover a missing file and folders made on save, whole-number reads, and a directory or plain file
 * standing where the file or a folder should be. Random binary content is kept intact, and former
 * paths are read, never written, while the file itself is missing.
 */
#include "storage/IniFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/support/LineEnd.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WriteFailure.h"

namespace glimmertail {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WindowsAccessDenied;
using testing::WindowsAlreadyExists;
using testing::WriteBytes;
using testing::WriteFailureMessage;
using testing::WriteFailureText;

TEST(IniFile, AMissingFileReadsAsEmptyAndIsMadeWithItsFoldersOnlyWhenWritten) {
    TempFolder temp;
    const std::string path = temp / "a/b/scores.ini";
    IniFile file(path);
    EXPECT_EQ(file.ReadString("1", "name", "-"), "-");
    EXPECT_EQ(file.ReadInteger("1", "rek", 5), 5);

    // With nothing written, UpdateFile creates neither the file nor any of its folders.
    file.UpdateFile();
    EXPECT_FALSE(fs::exists(temp / "a"));

    file.WriteString("1", "name", "Anna");
    file.WriteInteger("1", "rek", -42);
    file.UpdateFile();
    // A new file's line end comes from the support header, so the expected bytes are built from it
    // rather than from a fixed "\n".
    const std::string lineEnd(testing::NewFileLineEnd);
    EXPECT_EQ(ReadBytes(path), "[1]" + lineEnd + "name=Anna" + lineEnd + "rek=-42" + lineEnd);
    // A fresh read finds the key under a different case, so lookup ignores case.
    EXPECT_EQ(IniFile(path).ReadString("1", "NAME", "-"), "Anna");
}

// Worked readings. The blanks around "spaced" are trimmed to give 42. The quotes around "-7" go
// before parsing. "$1F" is hexadecimal for 31. Inside quotes, " 5 " keeps its blanks and so fails
// as a number. A blank, missing or lettered value gives the fallback 99.
TEST(IniFile, ReadIntegerGivesTheFallbackForAnythingButAWholeNumber) {
    TempFolder temp;
    const std::string path = temp / "numbers.ini";
    WriteBytes(path,
               "[n]\nspaced =  42  \nquoted=\"-7\"\nhex=$1F\nletters=abc\nblank=\n"
               "inner=\" 5 \"\n");
    const IniFile file(path);
    EXPECT_EQ(file.ReadInteger("n", "spaced", 99), 42);
    EXPECT_EQ(file.ReadInteger("n", "quoted", 99), -7);
    EXPECT_EQ(file.ReadInteger("n", "hex", 99), 31);
    EXPECT_EQ(file.ReadInteger("n", "letters", 99), 99);
    EXPECT_EQ(file.ReadInteger("n", "blank", 99), 99);
    EXPECT_EQ(file.ReadInteger("n", "inner", 99), 99);
    EXPECT_EQ(file.ReadInteger("n", "missing", 99), 99);
}

TEST(IniFile, ADirectoryAtThePathReadsAsEmptyAndCannotBeWritten) {
    TempFolder temp;
    const std::string path = temp / "scores.ini";
    fs::create_directory(path);
    WriteBytes(temp / "scores.ini/inside", "kept");

    IniFile file(path);
    EXPECT_EQ(file.ReadString("1", "name", "-"), "-");
    file.WriteString("1", "name", "Anna");
    // WriteFailureText builds the expected message from the POSIX errno or the Windows code for
    // this platform, so one check covers both.
    EXPECT_EQ(WriteFailureMessage([&] { file.UpdateFile(); }),
              WriteFailureText(path, EISDIR, WindowsAccessDenied));
    // The failed save leaves the directory and the file inside it as they were.
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(ReadBytes(temp / "scores.ini/inside"), "kept");
}

TEST(IniFile, AFileWhereAFolderShouldBeMakesTheWriteFail) {
    TempFolder temp;
    WriteBytes(temp / "plain", "not a folder");
    const std::string path = temp / "plain/sub/scores.ini";

    IniFile file(path);
    EXPECT_EQ(file.ReadString("1", "name", "-"), "-");
    file.WriteString("1", "name", "Anna");
    EXPECT_EQ(WriteFailureMessage([&] { file.UpdateFile(); }),
              WriteFailureText(path, ENOTDIR, WindowsAlreadyExists));
    // The file that blocks the folder path is not replaced or changed by the failed save.
    EXPECT_EQ(ReadBytes(temp / "plain"), "not a folder");
}

// The file holds 100,000 random bytes from a fixed seed. The expected file is what IniText itself
// makes of the same bytes after the same Set, so only the edit may differ from the garbage.
// Exactly one entry left in the folder shows the save left no temporary file behind.
TEST(IniFile, BinaryGarbageIsKeptAndNoTemporaryFileIsLeft) {
    TempFolder temp;
    const std::string path = temp / "garbage.ini";
    std::string garbage(100'000, '\0');
    std::mt19937 random(3);
    for (char& byte : garbage) {
        byte = static_cast<char>(random() % 256);
    }
    WriteBytes(path, garbage);

    IniFile file(path);
    file.WriteString("1", "name", "Anna");
    file.UpdateFile();

    IniText expected(garbage);
    expected.Set("1", "name", "Anna");
    EXPECT_EQ(ReadBytes(path), expected.Bytes());
    EXPECT_EQ(IniFile(path).ReadString("1", "name", "-"), "Anna");
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.Path()), fs::directory_iterator()), 1);
}

// The files of one case, by name: what each holds, or nothing when it is missing.
struct FormerFilesCase {
    const char* what;
    std::optional<std::string> file;
    std::optional<std::string> first;
    std::optional<std::string> second;
    std::string read;  // the text the file reads as
};

TEST(IniFile, WhileTheFileIsMissingTheFirstFormerFileThatCanBeReadIsReadAndNoneIsWritten) {
    // A case whose bytes equal this marker gets a directory at that path: it exists but cannot be
    // read as a file.
    const std::string folderMark = "a folder";
    const std::vector<FormerFilesCase> cases = {
        {"the file itself comes first", "[1]\nname=new\n", "[1]\nname=old\n", "[1]\nname=older\n",
         "[1]\nname=new\n"},
        {"the first former file", std::nullopt, "[1]\nname=old\n", "[1]\nname=older\n",
         "[1]\nname=old\n"},
        {"the second when the first is missing", std::nullopt, std::nullopt, "[1]\nname=older\n",
         "[1]\nname=older\n"},
        {"the second when the first cannot be read", std::nullopt, folderMark, "[1]\nname=older\n",
         "[1]\nname=older\n"},
        {"none at all", std::nullopt, std::nullopt, std::nullopt, ""},
    };
    for (const FormerFilesCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        const std::string path = temp / "now/scores.ini";
        const std::vector<std::string> formerPaths = {temp / "first.ini", temp / "second.ini"};
        const auto make = [&](const std::string& at, const std::optional<std::string>& bytes) {
            if (bytes == folderMark) {
                fs::create_directories(testing::FileSystemPath(at));
            } else if (bytes) {
                fs::create_directories(testing::FileSystemPath(at).parent_path());
                WriteBytes(at, *bytes);
            }
        };
        make(path, c.file);
        make(formerPaths[0], c.first);
        make(formerPaths[1], c.second);

        IniFile file(path, formerPaths);
        // Text() exposes what was read. When neither the file nor any former path can be read, it
        // is empty.
        EXPECT_EQ(file.Text().Bytes(), c.read);
        file.WriteString("2", "name", "Bob");
        file.UpdateFile();

        // A new section ends its lines as the text read does, or as a new file does.
        const std::string lineEnd = c.read.empty() ? std::string(testing::NewFileLineEnd) : "\n";
        EXPECT_EQ(ReadBytes(path), c.read + "[2]" + lineEnd + "name=Bob" + lineEnd);
        // A former path made as a directory has no bytes to compare; it is checked only for
        // existence below.
        if (c.first && c.first != folderMark) {
            EXPECT_EQ(ReadBytes(formerPaths[0]), *c.first);
        }
        if (c.second) {
            EXPECT_EQ(ReadBytes(formerPaths[1]), *c.second);
        }
        // No former file is moved or deleted: each exists afterwards exactly when the case made
        // it.
        EXPECT_EQ(fs::exists(testing::FileSystemPath(formerPaths[0])), c.first.has_value());
        EXPECT_EQ(fs::exists(testing::FileSystemPath(formerPaths[1])), c.second.has_value());
    }
}

// Writing the value the former file already holds still saves the whole text at the new path, so
// the move happens even with no change.
TEST(IniFile, TextFromAFormerPlaceIsWrittenEvenWhenNothingInItChanged) {
    TempFolder temp;
    const std::string former = temp / "old.ini";
    const std::string path = temp / "new/scores.ini";
    WriteBytes(former, "[1]\nname=Anna\n");
    IniFile file(path, {former});
    file.WriteString("1", "name", "Anna");
    file.UpdateFile();
    EXPECT_EQ(ReadBytes(path), "[1]\nname=Anna\n");
}

}  // namespace
}  // namespace glimmertail
