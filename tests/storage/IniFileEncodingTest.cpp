// A file in UTF-16 behind its byte order mark reads as UTF-16 and is saved back in it, with its
// mark and its line ends; a file in an encoding the game cannot write is never written.
#include <gtest/gtest.h>

#include <string>

#include "storage/IniFile.h"
#include "tests/support/EncodedScoreFiles.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WriteFailure.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace glimmertail {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::Utf16;
using testing::Utf16Mark;
using testing::WriteBytes;
using testing::WriteFailureMessage;

// Each case from EncodedFiles is written as raw bytes, then every value of TheSave is written into
// it and saved. A case with an after image must save with no error and match it byte for byte. A
// case without one must fail with the encoding message and keep its original bytes. In both
// branches a fresh read must give the listed names and scores.
TEST(IniFileEncoding, EachFileIsSavedInItsOwnEncodingOrLeftWhole) {
    for (const testing::EncodedFile& file : testing::EncodedFiles()) {
        TempFolder temp;
        const std::string path = temp / "tapervine.ini";
        WriteBytes(path, file.before);

        IniFile ini(path);
        for (const testing::SavedValue& value : testing::TheSave) {
            ini.WriteString(value.section, value.key, value.value);
        }
        if (file.after) {
            // WriteFailureMessage runs the save and gives "no error" when it fails nowhere, so one
            // helper checks both the success branch and the failure branch below.
            EXPECT_EQ(WriteFailureMessage([&] { ini.UpdateFile(); }), "no error") << file.what;
            EXPECT_EQ(ReadBytes(path), *file.after) << file.what;
        } else {
            EXPECT_EQ(WriteFailureMessage([&] { ini.UpdateFile(); }),
                      "Unable to write to " + path +
                          "\nIts text is in an encoding this game cannot write.")
                << file.what;
            // The refused save must not have touched the file: a partial write would show here as
            // bytes different from before.
            EXPECT_EQ(ReadBytes(path), file.before) << file.what;
        }

        // A second object reads the path from disk, so the checks see what the save left there and
        // not what the first object holds in memory.
        const IniFile reread(path);
        for (const testing::SlotRead& slot : file.readAfter) {
            EXPECT_EQ(reread.ReadString(slot.section, "name", "-"), slot.name)
                << file.what << ", slot " << slot.section;
            EXPECT_EQ(reread.ReadInteger(slot.section, "rek", 0), slot.score)
                << file.what << ", slot " << slot.section;
        }
    }
}

TEST(IniFileEncoding, EveryUnitOfAUtf16FileTheSaveDoesNotChangeComesBackAsItWas) {
    // An emoji (a surrogate pair), halves of pairs on their own, a NUL, a bare CR and a bare LF.
    const std::u16string lone = {0xD83D, u' ', 0xDC00, u' ', 0xDFFF};
    // Before and after differ only in the score line, "rek=3" against "rek=4". Every other unit
    // must come back unchanged: the lone surrogate halves, the NUL, the bare CR after the comment
    // line, and the mix of LF and CRLF.
    auto file = [&](std::u16string_view score) {
        return Utf16Mark + Utf16(u"; \U0001F56F " + lone + u"\r[1]\nname=Ann \U0001F56F\r\n" +
                                 std::u16string(score) + u"\r\n[x]\r\nk=" + lone +
                                 std::u16string(1, u'\0') + u"z\r\n");
    };
    // Each big-endian file is made by swapping every pair of bytes of the little-endian one, mark
    // included, so the mark turns into its big-endian form too.
    for (const bool bigEndian : {false, true}) {
        TempFolder temp;
        const std::string path = temp / "tapervine.ini";
        std::string before = file(u"rek=3");
        std::string after = file(u"rek=4");
        if (bigEndian) {
            for (std::string* bytes : {&before, &after}) {
                for (std::size_t i = 0; i + 1 < bytes->size(); i += 2) {
                    std::swap((*bytes)[i], (*bytes)[i + 1]);
                }
            }
        }
        WriteBytes(path, before);

        IniFile ini(path);
        const std::string name = ini.ReadString("1", "name", "-");
        // The surrogate pair in the name must come out of the read as one 4-byte UTF-8 sequence.
        EXPECT_EQ(name, "Ann \xF0\x9F\x95\xAF");
        // As a save does: every name written back as read.
        ini.WriteString("1", "name", name);
        // The value holds lone halves and a NUL, so it reads back cut at the NUL. Writing that
        // back must still leave the line as it was, because a value that already reads the same is
        // not rewritten.
        ini.WriteString("x", "k", ini.ReadString("x", "k", "-"));
        ini.WriteInteger("1", "rek", 4);
        ini.UpdateFile();
        EXPECT_EQ(ReadBytes(path), after) << (bigEndian ? "big-endian" : "little-endian");
    }
}

// The first former path is big-endian UTF-16 without a mark, which the game cannot write, so it is
// passed over. The marked file after it is read instead, and the new file is saved in that file's
// encoding. Both former files keep their bytes.
TEST(IniFileEncoding, AFormerFileMovesInItsOwnEncodingUnlessTheGameCannotWriteIt) {
    TempFolder temp;
    const std::string path = temp / "new/tapervine.ini";
    const std::string unwritable = temp / "utf16-big-endian-without-mark.ini";
    const std::string former = temp / "unicode.ini";
    WriteBytes(unwritable, Utf16(u"[1]\r\nname=Ann\r\n", true));
    WriteBytes(former, Utf16Mark + Utf16(u"[1]\r\nname=Bob\r\n"));

    IniFile ini(path, {unwritable, former});
    // The passed-over file also names someone in section 1, so this name proves the second former
    // file was the one read.
    EXPECT_EQ(ini.ReadString("1", "name", "-"), "Bob");
    ini.WriteInteger("1", "rek", 5);
    ini.UpdateFile();
    EXPECT_EQ(ReadBytes(path), Utf16Mark + Utf16(u"[1]\r\nname=Bob\r\nrek=5\r\n"));
    EXPECT_EQ(ReadBytes(unwritable), Utf16(u"[1]\r\nname=Ann\r\n", true));
    EXPECT_EQ(ReadBytes(former), Utf16Mark + Utf16(u"[1]\r\nname=Bob\r\n"));
}

// An 8-bit name is converted through the system code page before it goes into a UTF-16 file, so on
// Windows the test runs only where that code page is 1252. Elsewhere it runs without a check.
TEST(IniFileEncoding, AnEightBitNameGoesIntoAUtf16FileAsItsCodePageReadsIt) {
#ifdef _WIN32
    if (::GetACP() != 1252) {
        GTEST_SKIP() << "the name below is Windows-1252";
    }
#endif
    TempFolder temp;
    const std::string path = temp / "tapervine.ini";
    WriteBytes(path, Utf16Mark + Utf16(u"[2]\r\nname=Bob\r\n"));
    IniFile ini(path);
    ini.WriteString("2", "name", "J\xFCrgen \x80");  // a name from an old 8-bit file
    ini.UpdateFile();
    EXPECT_EQ(ReadBytes(path), Utf16Mark + Utf16(u"[2]\r\nname=J\u00FCrgen \u20AC\r\n"));
    // Read back, the converted name comes out as UTF-8, not as the 8-bit bytes it was written
    // with.
    EXPECT_EQ(IniFile(path).ReadString("2", "name", "-"), "J\xC3\xBCrgen \xE2\x82\xAC");
}

}  // namespace
}  // namespace glimmertail
