/*
 * Checks IniFile against real files in a temporary folder. Reads of a missing, binary or
 * non-regular path fall back to the given defaults. UpdateFile creates the file, and its folders,
 * only once something has been written. A path it cannot write makes UpdateFile throw
 * IniWriteError with the message "Unable to write to <path>", leaving whatever is there untouched.
 * Modes are kept on an existing file and follow the umask on a new one. Bytes outside the edited
 * key survive, and no temporary file is left behind.
 */
#include "platform/IniFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/IniWriteError.h"
#include "tests/support/TempFolder.h"

namespace glimmertail {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Masks to 07777 so the file-type bits drop out and the value compares directly with 0640 or 0700.
// EXPECT rather than ASSERT means a failed stat is recorded and the zeroed mode is returned.
mode_t ModeOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

// Sets the process umask for one test and puts the old one back.
class ScopedUmask {
  public:
    // umask returns the previous mask, which is kept here and restored by the destructor. The mask
    // is process-wide, so it covers every file created while this object lives.
    explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(old_); }

  private:
    mode_t old_;
};

// Turns the thrown IniWriteError into its message so tests can compare text. The string "no error"
// means UpdateFile returned normally.
std::string WriteFailureMessage(IniFile& file) {
    try {
        file.UpdateFile();
    } catch (const IniWriteError& error) {
        return error.what();
    }
    return "no error";
}

// An UpdateFile with nothing written creates no folders. After writing, keys appear in the order
// they were written, both new folders get 0700, and lookup ignores case: "NAME" finds "name".
TEST(IniFile, AMissingFileReadsAsEmptyAndIsMadeWithItsFoldersOnlyWhenWritten) {
    TempFolder temp;
    const std::string path = temp / "a/b/scores.ini";
    IniFile file(path);
    EXPECT_EQ(file.ReadString("1", "name", "-"), "-");
    EXPECT_EQ(file.ReadInteger("1", "rek", 5), 5);

    file.UpdateFile();
    EXPECT_FALSE(fs::exists(temp / "a"));

    file.WriteString("1", "name", "Anna");
    file.WriteInteger("1", "rek", -42);
    file.UpdateFile();
    EXPECT_EQ(ReadBytes(path), "[1]\nname=Anna\nrek=-42\n");
    EXPECT_EQ(ModeOf(temp / "a"), 0700u);
    EXPECT_EQ(ModeOf(temp / "a/b"), 0700u);
    EXPECT_EQ(IniFile(path).ReadString("1", "NAME", "-"), "Anna");
}

// Traced cases: surrounding spaces are trimmed (42), quotes are stripped (-7), "$1F" reads as hex
// 31, and spaces inside quotes, empty values and letters all give the fallback.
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
    // A directory, not a file, sits at the path. The file inside it is used to check that the
    // failed write left the directory's contents alone.
    fs::create_directory(path);
    WriteBytes(temp / "scores.ini/inside", "kept");

    IniFile file(path);
    EXPECT_EQ(file.ReadString("1", "name", "-"), "-");
    file.WriteString("1", "name", "Anna");
    EXPECT_EQ(WriteFailureMessage(file), "Unable to write to " + path);
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(ReadBytes(temp / "scores.ini/inside"), "kept");
}

TEST(IniFile, APipeAtThePathNeitherHangsTheReadNorIsReplaced) {
    TempFolder temp;
    const std::string path = temp / "scores.ini";
    // Opening a FIFO that has no writer could block. The test passes only if the read returns the
    // fallback instead.
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    IniFile file(path);
    EXPECT_EQ(file.ReadString("1", "name", "-"), "-");
    file.WriteString("1", "name", "Anna");
    EXPECT_EQ(WriteFailureMessage(file), "Unable to write to " + path);
    EXPECT_TRUE(fs::is_fifo(path));
}

TEST(IniFile, AFileWhereAFolderShouldBeMakesTheWriteFail) {
    TempFolder temp;
    WriteBytes(temp / "plain", "not a folder");
    const std::string path = temp / "plain/sub/scores.ini";

    IniFile file(path);
    EXPECT_EQ(file.ReadString("1", "name", "-"), "-");
    file.WriteString("1", "name", "Anna");
    EXPECT_EQ(WriteFailureMessage(file), "Unable to write to " + path);
    EXPECT_EQ(ReadBytes(temp / "plain"), "not a folder");
}

// The new-file mode is 0644 with the mask removed: 022 leaves 0644, and 027 leaves 0640.
TEST(IniFile, AnExistingFileKeepsItsModeAndANewOneFollowsTheUmask) {
    TempFolder temp;
    const std::string existing = temp / "existing.ini";
    WriteBytes(existing, "[1]\nname=a\n");
    fs::permissions(existing, fs::perms(0640));
    IniFile file(existing);
    file.WriteString("1", "name", "b");
    file.UpdateFile();
    EXPECT_EQ(ModeOf(existing), 0640u);

    for (const mode_t mask : {mode_t{022}, mode_t{027}}) {
        const ScopedUmask umask(mask);
        const std::string path = temp / ("new-" + std::to_string(mask) + ".ini");
        IniFile created(path);
        created.WriteString("1", "name", "a");
        created.UpdateFile();
        EXPECT_EQ(ModeOf(path), 0644u & ~mask) << "umask " << mask;
    }
}

TEST(IniFile, BinaryGarbageIsKeptAndNoTemporaryFileIsLeft) {
    TempFolder temp;
    const std::string path = temp / "garbage.ini";
    // 100,000 bytes from a fixed seed, so the same garbage is produced on every run.
    std::string garbage(100'000, '\0');
    std::mt19937 random(3);
    for (char& byte : garbage) {
        byte = static_cast<char>(random() % 256);
    }
    WriteBytes(path, garbage);

    IniFile file(path);
    file.WriteString("1", "name", "Anna");
    file.UpdateFile();

    // IniText applies the same edit to the same bytes, giving the exact file expected.
    IniText expected(garbage);
    expected.Set("1", "name", "Anna");
    EXPECT_EQ(ReadBytes(path), expected.Bytes());
    EXPECT_EQ(IniFile(path).ReadString("1", "name", "-"), "Anna");
    // Exactly one entry remains in the folder: the file itself, so any temporary file used for the
    // write has been removed.
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.Path()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace glimmertail
