/*
 * Tests for ReadScoreFile and WriteScoreFile, which load a high-score table from an INI-style file
 * and write it back. Each test works in its own TempFolder, often seeds the file with WriteBytes,
 * and checks either the table's fields or the exact bytes from ReadBytes. A read must set every
 * slot, with "-" and 0 standing in for a missing file, section or bad value. A write must keep the
 * bytes it does not change, append missing sections in slot order, and put playerName into the
 * working slot's name.
 */
#include "scores/ScoreFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <limits>
#include <optional>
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
using testing::WriteBytes;
using testing::WriteFailureMessage;

// Every slot starts as "junk" with -99, so a read into this table shows that it set each slot
// rather than leaving it as it was.
HighScoreTable TableOfJunk() {
    HighScoreTable table;
    table.topNames.Fill("junk");
    table.topScores.Fill(-99);
    return table;
}

// The sections a new file holds for a table, from the given slot on.
std::string SectionsText(const HighScoreTable& table, int firstSlot, const std::string& lineEnd) {
    // Each slot from firstSlot up to TableSlots gives three lines (header, name, rek), each ended
    // by lineEnd. The tests pass 1 for a whole new file, or 3 when slots 1 and 2 are already in
    // the file.
    std::string text;
    for (int slot = firstSlot; slot <= TableSlots; ++slot) {
        // Appended piece by piece, not joined with +, which g++ 12 at -O3 falsely warns about
        // (-Wrestrict).
        text.append("[").append(std::to_string(slot)).append("]").append(lineEnd);
        text.append("name=").append(table.topNames[slot]).append(lineEnd);
        text.append("rek=").append(std::to_string(table.topScores[slot])).append(lineEnd);
    }
    return text;
}

// A path with no file behind it must not fail the read; it only resets the table.
TEST(ScoreFile, AMissingFileGivesADashAndZeroInEverySlot) {
    TempFolder temp;
    HighScoreTable table = TableOfJunk();
    ReadScoreFile(temp / "tapervine.ini", table);
    for (int slot = 1; slot <= TableSlots; ++slot) {
        EXPECT_EQ(table.topNames[slot], "-") << slot;
        EXPECT_EQ(table.topScores[slot], 0) << slot;
    }
}

TEST(ScoreFile, MissingOrBadEntriesFallBackSlotBySlot) {
    TempFolder temp;
    const std::string path = temp / "tapervine.ini";
    // Slot 2 has no rek and slot 3 has letters, so both read 0 while their names still count.
    // "0x1F" reads 31 and "$10" reads 16. "[ 6 ]" with upper-case keys and quotes gives " Ed ".
    // Slot 5 is absent. "[08]" does not fill slot 8.
    WriteBytes(path,
               "[1]\nname=Anna\nrek=42\n"
               "[2]\nname=Bob\n"
               "[3]\nrek=letters\nname=Cy\n"
               "[4]\nname=Di\nrek=0x1F\n"
               "[ 6 ]\r\nNAME = \" Ed \" \r\nREK = $10\r\n"
               "[7]\nname=\nrek=-3\n"
               "[08]\nname=Zero\nrek=8\n"
               "[11]\nname=Last\nrek=1\n");
    HighScoreTable table = TableOfJunk();
    ReadScoreFile(path, table);

    // Slot 7 keeps its empty name and its negative score.
    const std::vector<std::string> names = {"Anna", "Bob", "Cy", "Di", "-",   " Ed ",
                                            "",     "-",   "-",  "-",  "Last"};
    const std::vector<std::int32_t> scores = {42, 0, 0, 31, 0, 16, -3, 0, 0, 0, 1};
    for (int slot = 1; slot <= TableSlots; ++slot) {
        EXPECT_EQ(table.topNames[slot], names[slot - 1]) << slot;
        EXPECT_EQ(table.topScores[slot], scores[slot - 1]) << slot;
    }
}

// The byte after "rek=5" is the DOS end-of-file mark, and the score before it must still read 5.
TEST(ScoreFile, AScoreBeforeADosEndOfFileMarkSurvivesASave) {
    TempFolder temp;
    const std::string path = temp / "tapervine.ini";
    const std::string dosFile = "[1]\r\nname=Anna\r\nrek=5\x1A";
    WriteBytes(path, dosFile);
    HighScoreTable table;
    ReadScoreFile(path, table);
    EXPECT_EQ(table.topScores[1], 5);

    table.playerName = "Anna";
    WriteScoreFile(path, table);
    // The save keeps the original bytes, mark included. It ends that last line with the file's
    // CRLF before the new [2] section.
    EXPECT_TRUE(ReadBytes(path).starts_with(dosFile + "\r\n[2]\r\n")) << ReadBytes(path);
}

TEST(ScoreFile, ANewFileHoldsElevenSectionsInSlotOrderWithThePlayerInSlot11) {
    TempFolder temp;
    const std::string path = temp / "tapervine.ini";
    HighScoreTable table;
    for (int slot = 1; slot <= TableSlots; ++slot) {
        // Appended, not joined with +, which g++ 12 at -O3 falsely warns about (-Wrestrict).
        table.topNames[slot] = std::string("P").append(std::to_string(slot));
        table.topScores[slot] = 100 - slot;
    }
    // A negative score in a shown slot must be written with its sign, checked below as rek=-5.
    table.topScores[10] = -5;
    table.playerName = "Anna";

    WriteScoreFile(path, table);

    // The working slot's score, 100 - 11 = 89, comes from the table, but its name in the file is
    // playerName.
    EXPECT_EQ(table.topNames[WorkingSlot], "P11") << "the caller's table is left as it was";
    const std::string text = ReadBytes(path);
    const std::string n(testing::NewFileLineEnd);
    EXPECT_TRUE(text.starts_with("[1]" + n + "name=P1" + n + "rek=99" + n + "[2]" + n + "name=P2" +
                                 n + "rek=98" + n))
        << text;
    EXPECT_NE(text.find("[10]" + n + "name=P10" + n + "rek=-5" + n + "[11]" + n + "name=Anna" + n +
                        "rek=89" + n),
              std::string::npos)
        << text;
    // The expected file is the table with playerName in the working slot.
    HighScoreTable written = table;
    written.topNames[WorkingSlot] = "Anna";
    EXPECT_EQ(text, SectionsText(written, 1, n));
}

TEST(ScoreFile, WritingKeepsEverythingItDoesNotWriteByteForByte) {
    TempFolder temp;
    const std::string path = temp / "tapervine.ini";
    const std::string kept =
        "\xEF\xBB\xBF; Glimmertail scores\r\n"
        "\r\n"
        "[Settings]\r\n"
        "sound=off\r\n"
        "[1]\r\n"
        "Name = Anna\r\n"
        "rek=42\r\n"
        "note=kept\r\n"
        "\r\n"
        "[2]\r\n"
        "rek=7\r\n";
    WriteBytes(path, kept);

    HighScoreTable table;
    ReadScoreFile(path, table);
    // Slot 1's name is unchanged, so "Name = Anna" stays spelled as it is. Slot 2 has no name
    // line, so "name=Bob" is added at the end of the file, where [2] ends. Slots 3 on follow in
    // the file's CRLF.
    table.topNames[2] = "Bob";
    table.playerName = "Cy";
    WriteScoreFile(path, table);

    HighScoreTable written = table;
    written.topNames[WorkingSlot] = "Cy";
    EXPECT_EQ(ReadBytes(path), kept + "name=Bob\r\n" + SectionsText(written, 3, "\r\n"));
}

TEST(ScoreFile, AwkwardNamesAndExtremeScoresReadBackAsWritten) {
    TempFolder temp;
    const std::string path = temp / "tapervine.ini";
    HighScoreTable table;
    // Names that look like quotes, key=value pairs, headers or comments, along with raw high
    // bytes, an empty name and 255 characters, must read back exactly as written.
    const std::vector<std::string> names = {
        "  lead and trail  ", "\"quoted\"", "'single'",           "a=b", "[1]", ";x", "#x",
        "\xE9t\xE9 \xFF\x80", "",           std::string(255, 'n')};
    for (int slot = 1; slot <= ShownSlots; ++slot) {
        table.topNames[slot] = names[slot - 1];
        table.topScores[slot] = slot * 7 - 30;
    }
    table.topScores[1] = std::numeric_limits<std::int32_t>::max();
    table.topScores[2] = std::numeric_limits<std::int32_t>::min();
    // A player name with line breaks must not add lines or sections. Each CR and LF reads back as
    // a space, so "two\r\nlines" becomes "two  lines".
    table.playerName = "two\r\nlines\n[3]\nname=injected";

    WriteScoreFile(path, table);
    HighScoreTable readBack = TableOfJunk();
    ReadScoreFile(path, readBack);

    for (int slot = 1; slot <= ShownSlots; ++slot) {
        EXPECT_EQ(readBack.topNames[slot], names[slot - 1]) << slot;
    }
    EXPECT_EQ(readBack.topNames[WorkingSlot], "two  lines [3] name=injected");
    EXPECT_EQ(readBack.topScores, table.topScores);
}

// Read falls back to defaults when the path is a directory, and the write's error text names the
// path with EISDIR, or with access denied on Windows.
TEST(ScoreFile, ADirectoryAtThePathReadsAsDefaultsAndTheWriteSaysSo) {
    TempFolder temp;
    const std::string path = temp / "tapervine.ini";
    fs::create_directory(path);

    HighScoreTable table = TableOfJunk();
    ReadScoreFile(path, table);
    EXPECT_EQ(table.topNames[1], "-");
    EXPECT_EQ(table.topScores[1], 0);
    EXPECT_EQ(WriteFailureMessage([&] { WriteScoreFile(path, table); }),
              testing::WriteFailureText(path, EISDIR, testing::WindowsAccessDenied));
}

// The folders above the file do not exist until WriteScoreFile creates them.
TEST(ScoreFile, TheFirstWriteMakesTheGamesConfigFolder) {
    TempFolder temp;
    const std::string path = temp / "cfg/glimmertail/tapervine.ini";

    HighScoreTable table;
    ReadScoreFile(path, table);
    table.playerName = "Anna";
    WriteScoreFile(path, table);

    EXPECT_TRUE(fs::is_regular_file(path));
    HighScoreTable readBack;
    ReadScoreFile(path, readBack);
    EXPECT_EQ(readBack.topNames[WorkingSlot], "Anna");
    EXPECT_EQ(readBack.topNames[1], "-");
}

}  // namespace
}  // namespace glimmertail
