/*
 * Tests IniText, which holds the bytes of an INI text. Find and FindAll read it by the rules of a
 * profile-file reader; Set and SetAll edit it, changing only the bytes an edit needs; Bytes gives
 * the text back. Table tests fix the read rules and the exact result of single edits. Property
 * tests with fixed seeds build random INI-like text from troublesome pieces, then write random
 * values. Each written key must read back, and every other key must read as before.
 */
#include "storage/IniText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/support/LineEnd.h"

namespace glimmertail {
namespace {

using namespace std::string_literals;

// Builds long values out of one multi-byte piece, so the cut at 2047 bytes falls at a known place
// inside or between characters.
std::string Repeated(std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

struct ReadCase {
    const char* rule;
    std::string text;
    std::string section;
    std::string key;
    // An empty expected means Find must report the key as absent, not as an empty value.
    std::optional<std::string> expected;
};

TEST(IniText, ReadsLikeTheProfileFileService) {
    // Worked numbers for the cut cases below. With 2-byte pieces, 1023 of them take 2046 bytes and
    // the 1024th spans bytes 2047 and 2048, so it is dropped. With 3-byte pieces, 682 take 2046
    // bytes and the 683rd spans 2047 to 2049. With 4-byte pieces, the 512th spans 2045 to 2048 and
    // is dropped, leaving 2044 bytes. A leading "a" makes 1 + 2046 = 2047, which stays whole.
    const std::vector<ReadCase> cases = {
        {"plain pair", "[1]\nname=Anna\n", "1", "name", "Anna"},
        {"header blanks trimmed", "[ 2 ]\nname=x\n", "2", "name", "x"},
        {"header is not a number", "[05]\nname=x\n", "5", "name", std::nullopt},
        {"header runs to the last ]", "[a]b]\nk=v\n", "a]b", "k", "v"},
        {"text after the header's ]", "[1] ; note\nk=v\n", "1", "k", "v"},
        {"blanks before the header", "  \t[1]\nk=v\n", "1", "k", "v"},
        {"[ without ] is no header", "[2]\n[1\nk=v\n", "2", "k", "v"},
        {"[ without ] opens no section", "[2]\n[1\nk=v\n", "1", "k", std::nullopt},
        {"names ignore case", "[Abc]\nNaMe=v\n", "aBC", "name", "v"},
        {"blanks around key and value", "[1]\n  name  =  Anna Lee  \n", "1", "name", "Anna Lee"},
        {"tabs are blanks", "[1]\n\tname\t=\tx\t\n", "1", "name", "x"},
        {"key ends at the first =", "[1]\nname=a=b\n", "1", "name", "a=b"},
        {"double quotes removed", "[1]\nname=\"  Dan  \"\n", "1", "name", "  Dan  "},
        {"single quotes removed", "[1]\nname='x'\n", "1", "name", "x"},
        {"unmatched quotes kept", "[1]\nname=\"x'\n", "1", "name", "\"x'"},
        {"only one pair removed", "[1]\nname=\"\"x\"\"\n", "1", "name", "\"x\""},
        {"a lone quote is a value", "[1]\nname=\"\n", "1", "name", "\""},
        {"no inline comments", "[1]\nname=Anna ; x\n", "1", "name", "Anna ; x"},
        {"comment lines match nothing", "[1]\n;name=x\n#name=y\n  ;name=w\nname=z\n", "1", "name",
         "z"},
        {"first section of a name counts", "[1]\nk=a\n[1]\nk=b\nj=c\n", "1", "k", "a"},
        {"later sections of a name are ignored", "[1]\nk=a\n[1]\nk=b\nj=c\n", "1", "j",
         std::nullopt},
        {"first key of a name counts", "[1]\nk=a\nK=b\n", "1", "k", "a"},
        {"keys before any section belong to none", "k=a\n[1]\n", "1", "k", std::nullopt},
        {"keys of another section", "[1]\n[2]\nk=a\n", "1", "k", std::nullopt},
        {"a [ after other text is no header", "x [1]\nk=a\n", "1", "k", std::nullopt},
        {"a [ in a value is no header", "x=[1]\nk=a\n[1]\nk=b\n", "1", "k", "b"},
        {"a header after a line with a [ in it", "j [1] \r \t[1]\rk=a\r", "1", "k", "a"},
        {"a header right after a byte-order mark", "\xEF\xBB\xBF \t[1]\nk=a", "1", "k", "a"},
        {"CRLF line ends", "[1]\r\nk=a\r\n", "1", "k", "a"},
        {"CR line ends", "[1]\rk=a\r", "1", "k", "a"},
        {"mixed line ends", "[1]\r\nj=b\rk=a\n", "1", "k", "a"},
        {"no final line end", "[1]\nk=a", "1", "k", "a"},
        {"leading byte-order mark skipped", "\xEF\xBB\xBF[1]\nk=a\n", "1", "k", "a"},
        {"a byte-order mark elsewhere is text", "[1]\n\xEF\xBB\xBF[2]\nk=a\n", "2", "k",
         std::nullopt},
        {"empty value is a value", "[1]\nk=\n", "1", "k", ""},
        {"blank value is empty", "[1]\nk=   \n", "1", "k", ""},
        {"value cut at a NUL", "[1]\nk=ab\0cd\n"s, "1", "k", "ab"},
        {"empty text", "", "1", "k", std::nullopt},
        // Written on old Windows and DOS editors: SUB, VT and FF are blanks like space and tab.
        {"a DOS end-of-file mark after a score", "[11]\r\nname=Ann\r\nrek=5\x1A", "11", "rek", "5"},
        {"VT, FF and SUB around a section name",
         "[\x0C"
         "11\x1A]\nname=x\n",
         "11", "name", "x"},
        {"VT, FF and SUB around a key", "[11]\n\x1Aname\x0B=Cy\n", "11", "name", "Cy"},
        {"VT, FF and SUB around a value", "[11]\nname=\x1A Zed \x1A\n", "11", "name", "Zed"},
        {"VT before a header", "\x0B[11]\nname=x\n", "11", "name", "x"},
        {"a key line without = is the key with no value: it reads its default",
         "[11]\nname\nname=Di\n", "11", "name", std::nullopt},
        {"a NUL ends a section name", "[11\0]\nname=x\n"s, "11", "name", "x"},
        {"a NUL ends a key", "[11]\nname\0x=Di\n"s, "11", "name", "Di"},
        {"a value is cut at a NUL before its quotes go", "[11]\nname=\"Ed\"\0x\n"s, "11", "name",
         "Ed"},
        {"so quotes around a NUL stay", "[11]\nname=\"ab\0cd\"\n"s, "11", "name", "\"ab"},
        {"a long value is cut at 2047 bytes", "[1]\nk=" + std::string(3000, 'x'), "1", "k",
         std::string(2047, 'x')},
        {"a long value is cut after its quotes go", "[1]\nk=\"" + std::string(3000, 'x') + "\"",
         "1", "k", std::string(2047, 'x')},
        {"a value of 2047 bytes is whole", "[1]\nk=" + std::string(2047, 'y'), "1", "k",
         std::string(2047, 'y')},
        {"a quoted value of 2047 bytes is whole", "[1]\nk=\"" + std::string(2047, 'y') + "\"", "1",
         "k", std::string(2047, 'y')},
        // UTF-8 text is cut before the character that byte 2048 belongs to, never inside it.
        {"2-byte characters: the cut falls inside the 1024th",
         "[1]\nk=" + Repeated("\xC3\xA9", 1500), "1", "k", Repeated("\xC3\xA9", 1023)},
        {"3-byte characters: the cut falls inside the 683rd",
         "[1]\nk=" + Repeated("\xE2\x82\xAC", 1000), "1", "k", Repeated("\xE2\x82\xAC", 682)},
        {"4-byte characters: the cut falls on the last byte of the 512th",
         "[1]\nk=" + Repeated("\xF0\x9F\x98\x80", 800), "1", "k",
         Repeated("\xF0\x9F\x98\x80", 511)},
        {"a cut that falls between two characters stays at 2047 bytes",
         "[1]\nk=a" + Repeated("\xC3\xA9", 1500), "1", "k", "a" + Repeated("\xC3\xA9", 1023)},
        // Not UTF-8 (Windows-1252's "\xE9\xA9" is two letters): cut at the byte, as ever.
        {"other text is cut at 2047 bytes", "[1]\nk=" + Repeated("\xE9\xA9", 1500), "1", "k",
         Repeated("\xE9\xA9", 1023) + "\xE9"},
        {"UTF-8 that goes wrong before the cut is cut at the byte",
         "[1]\nk=\xFF"
         "a" +
             Repeated("\xC3\xA9", 1500),
         "1", "k",
         "\xFF"
         "a" +
             Repeated("\xC3\xA9", 1022) + "\xC3"},
        {"UTF-8 with a surrogate before the cut is cut at the byte",
         "[1]\nk=\xED\xA0\x80"
         "a" +
             Repeated("\xC3\xA9", 1500),
         "1", "k",
         "\xED\xA0\x80"
         "a" +
             Repeated("\xC3\xA9", 1021) + "\xC3"},
    };
    // When the text before the cut is not valid UTF-8, the cut is plain byte-wise. For example,
    // the lone high byte, "a" and 1022 pairs take 2046 bytes, and one more byte reaches 2047. The
    // 3-byte surrogate, "a" and 1021 pairs also take 2046, plus one byte.
    for (const ReadCase& c : cases) {
        EXPECT_EQ(IniText(c.text).Find(c.section, c.key), c.expected) << c.rule;
    }
}

// Four million random bytes with no CR or LF form a single line ahead of the real section. Find
// must still reach the section after it, and Set must add the key there without disturbing a byte
// of the garbage.
TEST(IniText, AMegabyteLineOfGarbageDoesNotHideWhatFollows) {
    std::string garbage(4'000'000, '\0');
    std::mt19937 random(7);
    std::ranges::generate(garbage, [&] { return static_cast<char>(random() % 256); });
    // CR and LF are replaced so the garbage stays one line and cannot hold a header at the start
    // of a later line.
    std::ranges::replace(garbage, '\n', 'x');
    std::ranges::replace(garbage, '\r', 'x');
    IniText text(garbage + "\n[1]\nname=Anna\n");
    EXPECT_EQ(text.Find("1", "name"), "Anna");
    text.Set("1", "rek", "5");
    EXPECT_EQ(text.Find("1", "rek"), "5");
    // The output begins with the garbage unchanged, so the edit touched only the section after it.
    EXPECT_EQ(text.Bytes().substr(0, garbage.size()), garbage);
}

// Before and after are whole texts: one Set of the section, key and value must turn the first into
// the second exactly.
struct EditCase {
    const char* rule;
    std::string before;
    std::string section;
    std::string key;
    std::string value;
    std::string after;
};

// Worked example: in "[1]\rname=a\n\n;c\r" the new key goes after "name=a", the last key of its
// section, and ends in LF like that line. It does not take the CR of the header or of the comment.
// Blank lines and comments stay after it.
TEST(IniText, WritingChangesOnlyWhatItWrites) {
    // The line end a new text gets when there is no line in it to copy.
    const std::string n(testing::NewFileLineEnd);
    const std::vector<EditCase> cases = {
        {"value replaced in its line, key keeps its spelling",
         "; scores\r\n\r\n[Other]\r\nname=keep\r\n[ 1 ]\r\n  NAME = Anna  \r\nextra=1\r\n# end\r\n",
         "1", "name", "Bob",
         "; scores\r\n\r\n[Other]\r\nname=keep\r\n[ 1 ]\r\n  NAME = Bob\r\nextra=1\r\n# end\r\n"},
        {"missing key after the last key of its section, in the file's line end",
         "[1]\r\nname=a\r\n; c\r\n\r\n[2]\r\nname=b\r\n", "1", "rek", "5",
         "[1]\r\nname=a\r\nrek=5\r\n; c\r\n\r\n[2]\r\nname=b\r\n"},
        {"missing key right after the header of a section without keys", "[1]\n; c\n[2]\n", "1",
         "k", "v", "[1]\nk=v\n; c\n[2]\n"},
        {"missing section at the end, CR line ends", "[1]\rname=a\r", "2", "name", "b",
         "[1]\rname=a\r[2]\rname=b\r"},
        {"in a file of mixed line ends, a new key ends as the line before it",
         "[1]\rname=a\n\n;c\r", "1", "rek", "5", "[1]\rname=a\nrek=5\n\n;c\r"},
        {"missing key after a last line without an end", "[1]\nname=a", "1", "rek", "5",
         "[1]\nname=a\nrek=5\n"},
        {"missing section after a last line without an end", "[1]\nname=a", "2", "name", "b",
         "[1]\nname=a\n[2]\nname=b\n"},
        {"byte-order mark kept", "\xEF\xBB\xBF[1]\nname=a\n", "1", "name", "b",
         "\xEF\xBB\xBF[1]\nname=b\n"},
        {"byte-order mark alone, with the line end of a new file", "\xEF\xBB\xBF", "1", "name", "a",
         "\xEF\xBB\xBF[1]" + n + "name=a" + n},
        {"writes go to the first section of a name", "[1]\nname=a\n[1]\nname=b\nrek=9\n", "1",
         "rek", "5", "[1]\nname=a\nrek=5\n[1]\nname=b\nrek=9\n"},
        {"names match without regard to case", "[ABC]\nKey=1\n", "abc", "key", "2",
         "[ABC]\nKey=2\n"},
        {"a value that already reads back the same stays as spelled", "[1]\nname = 'Anna'  \n", "1",
         "name", "Anna", "[1]\nname = 'Anna'  \n"},
        {"an empty value gets its value", "[1]\nname=   \n", "1", "name", "x", "[1]\nname=   x\n"},
        {"a value cut at a NUL is replaced whole", "[1]\nname=a\0b\n"s, "1", "name", "c",
         "[1]\nname=c\n"},
        {"a new text, with the line end of a new file", "", "1", "name", "Anna",
         "[1]" + n + "name=Anna" + n},
        {"a key line without = gains the value, and the later line stays",
         "[11]\r\n name \x1A\r\nname=Di\r\n", "11", "name", "Bob",
         "[11]\r\n name \x1A=Bob\r\nname=Di\r\n"},
        {"a key line without = is a key: a missing key goes after it", "[1]\nname\n; c\n", "1",
         "rek", "5", "[1]\nname\nrek=5\n; c\n"},
    };
    // Each case starts from a fresh text, so the edits never build on one another.
    for (const EditCase& c : cases) {
        IniText text(c.before);
        text.Set(c.section, c.key, c.value);
        EXPECT_EQ(text.Bytes(), c.after) << c.rule;
    }
}

// Turns CR, LF and NUL into spaces, as a written value must read back: "two\r\nlines" becomes "two
// lines". Without this, the value could split its line or be cut at the NUL.
std::string WithBlanksForLineBreaks(std::string value) {
    std::ranges::replace_if(
        value, [](char c) { return c == '\r' || c == '\n' || c == '\0'; }, ' ');
    return value;
}

// Values with edge blanks, quotes, "=", brackets or comment marks must read back as written. The
// reader trims blanks and strips one pair of quotes, so Set has to spell them to survive that.
// Line breaks are the only change allowed.
TEST(IniText, AwkwardValuesReadBackAsWrittenOnOneLine) {
    const std::vector<std::string> values = {
        " lead",
        "trail ",
        "\tTab\t",
        "\x0BVT",
        "FF\x0C",
        "\x1ASUB\x1A",
        "\"quoted\"",
        "'single'",
        "\"",
        "'",
        "\"mixed'",
        "  \"both\"  ",
        "=",
        "a=b",
        "[1]",
        ";x",
        "#x",
        "\xFF\xFE\x80 high",
        "",
        std::string(255, 'n'),
        "two\r\nlines",
        "cr\rlf\n",
        "nul\0byte"s,
        "[2]\nname=evil",
    };
    for (const std::string& value : values) {
        IniText text("[0]\nk=keep\n");
        text.Set("1", "name", value);
        text.Set("1", "rek", "1");
        const std::string expected = WithBlanksForLineBreaks(value);
        EXPECT_EQ(text.Find("1", "name"), expected) << value;
        EXPECT_EQ(text.Find("1", "rek"), "1") << value;
        EXPECT_EQ(text.Find("0", "k"), "keep") << value;
        // A value such as "[2]\nname=evil" must not open a section of its own.
        EXPECT_EQ(text.Find("2", "name"), std::nullopt) << value;
        // Five LF in all: two from "[0]\nk=keep\n" and three for the new header, name and score
        // lines. Any more would mean a value broke onto a second line.
        EXPECT_EQ(std::ranges::count(text.Bytes(), '\n'), 5) << value;
    }
}

// Random INI-like text, heavy on the bytes the reader cares about.
std::string RandomIniText(std::mt19937& random) {
    // Pieces weighted toward what the reader treats specially: brackets, "=", blanks, every line
    // end, quotes, comment marks, NUL, the byte-order mark, VT, FF and SUB, and ready-made headers
    // and key starts.
    static const std::vector<std::string> pieces = {
        "[",    "]",    "=",    " ",    "\t",   "\r",           "\n",   "\r\n",
        "\"",   "'",    ";",    "#",    "\0"s,  "\xEF\xBB\xBF", "1",    "2",
        "k",    "K",    "j",    "x",    "[1]",  "[2]",          "\nk=", "\nj=",
        "\xFF", "\x0B", "\x0C", "\x1A", "\nk\n"};
    std::string text;
    // Between 0 and 39 pieces, so empty and very short texts come up often.
    const std::size_t length = random() % 40;
    for (std::size_t i = 0; i < length; ++i) {
        text += pieces[random() % pieces.size()];
    }
    return text;
}

std::string RandomValue(std::mt19937& random) {
    static const std::string alphabet = " \t\x0B\x0C\x1A\"'=[];#ab";
    std::string value;
    // Values of 0 to 5 characters drawn from blanks, quotes, "=", brackets and comment marks. The
    // reader trims or strips all of these, so each write tests Set's spelling.
    const std::size_t length = random() % 6;
    for (std::size_t i = 0; i < length; ++i) {
        value += alphabet[random() % alphabet.size()];
    }
    return value;
}

// Runs 3000 random texts with three writes each. After every write, the written key must read back
// its exact value and the other three keys must read as before. Failures print the original text
// so the case can be rebuilt.
TEST(IniText, OnAnyTextAWriteReadsBackAndLeavesEveryOtherValueAlone) {
    const std::vector<std::string> sections = {"1", "2"};
    const std::vector<std::string> keys = {"k", "j"};
    std::mt19937 random(20240611);
    for (int round = 0; round < 3000; ++round) {
        IniText text(RandomIniText(random));
        const std::string original = text.Bytes();
        for (int write = 0; write < 3; ++write) {
            const std::string& section = sections[random() % sections.size()];
            const std::string& key = keys[random() % keys.size()];
            const std::string value = RandomValue(random);

            // Filled section by section, key by key, in the same order the checks below walk, so
            // index lines each old value up with its key.
            std::vector<std::optional<std::string>> othersBefore;
            for (const std::string& s : sections) {
                for (const std::string& k : keys) {
                    othersBefore.push_back(text.Find(s, k));
                }
            }
            text.Set(section, key, value);

            // ASSERT stops the test at the first bad text instead of reporting the same fault for
            // thousands of rounds.
            ASSERT_EQ(text.Find(section, key), value)
                << "text: " << original << " section " << section << " key " << key;
            std::size_t index = 0;
            for (const std::string& s : sections) {
                for (const std::string& k : keys) {
                    if (s != section || k != key) {
                        ASSERT_EQ(text.Find(s, k), othersBefore[index])
                            << "text: " << original << " after writing " << section << "/" << key;
                    }
                    ++index;
                }
            }
        }
    }
}

// One SetAll carries up to eight settings, which may repeat a key and mix sections. FindAll must
// then give the last value written to each key, and the starting value for any key not written.
TEST(IniText, ManyWritesAtOnceEachReadBackWithTheLaterOfTwoForOneKey) {
    const std::vector<std::string> sections = {"1", "2", "3"};
    const std::vector<std::string> keys = {"k", "j"};
    std::mt19937 random(20240613);
    for (int round = 0; round < 3000; ++round) {
        IniText text(RandomIniText(random));
        const std::string original = text.Bytes();
        std::vector<std::optional<std::string>> expected;
        for (const std::string& s : sections) {
            for (const std::string& k : keys) {
                expected.push_back(text.Find(s, k));
            }
        }
        // Up to eight writes, some to the same key, in any order of sections.
        std::vector<std::string> values;
        std::vector<IniSetting> settings;
        // From 1 to 8 writes; never zero.
        const std::size_t writes = 1 + random() % 8;
        values.reserve(writes);
        for (std::size_t w = 0; w < writes; ++w) {
            const std::size_t s = random() % sections.size();
            const std::size_t k = random() % keys.size();
            values.push_back(RandomValue(random));
            settings.push_back({sections[s], keys[k], values.back()});
            // The index follows the section-major order FindAll is given below; for example,
            // section "2" with key "j" is 1 * 2 + 1 = 3. A later write to the same key overwrites
            // the earlier expectation.
            expected[s * keys.size() + k] = values.back();
        }
        text.SetAll(settings);

        std::vector<IniKey> all;
        for (const std::string& s : sections) {
            for (const std::string& k : keys) {
                all.push_back({s, k});
            }
        }
        // FindAll answers in the order of its keys, so the whole vector compares at once.
        ASSERT_EQ(text.FindAll(all), expected) << "text: " << original;
    }
}

}  // namespace
}  // namespace glimmertail
