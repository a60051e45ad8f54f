// A name's bytes read as UTF-8, or as Windows-1252 when they are not UTF-8 (on Windows, when that
// is the system's code page); typed names go back as UTF-8; a name being typed holds at 255
// characters, an emoji counting once and never split.

#include "presentation/NameText.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace glimmertail {
namespace {

const std::u16string Candle = u"\U0001F56F";  // two UTF-16 units, one character

TEST(NameText, ReadsUtf8OrElseWindows1252) {
#ifdef _WIN32
    if (::GetACP() != 1252) {
        GTEST_SKIP() << "the names below are Windows-1252's";
    }
#endif
    struct Case {
        std::string bytes;
        std::u16string shown;
    };
    const std::vector<Case> cases = {
        {"-", u"-"},
        {"Zo\xC3\xAB \xE2\x82\xAC", u"Zo\u00EB \u20AC"},
        {"\xF0\x9F\x95\xAF", Candle},
        {"\xEF\xBB\xBFx", u"\uFEFFx"},  // a byte order mark is part of the name
        {"\xEF\xBF\xBF", u"\uFFFF"},    // a noncharacter is still UTF-8
        {"\x4A\xFC\x72\x67\x65\x6E", u"J\u00FCrgen"},
        {"\x80 \x8A\x9F", u"\u20AC \u0160\u0178"},
        {"\x81\x8D\x8F\x90\x9D", u"\u0081\u008D\u008F\u0090\u009D"},  // undefined in 1252
        {"Zo\xC3", u"Zo\u00C3"},                                      // UTF-8 cut short
        // A surrogate on its own in UTF-8's form, as a UTF-16 file gives one: the rest is read.
        {"A\xED\xA0\x80\x42", u"A\uFFFDB"},
        {"\xED\xB0\x80\xC3\xA9", u"\uFFFD\u00E9"},
        {"\xED\xA0\x80\xFC", u"\u00ED\u00A0\u20AC\u00FC"},  // not UTF-8 all the same
        {"\xC0\xAF", u"\u00C0\u00AF"},                      // an overlong form
        {"\xF4\x90\x80\x80", u"\u00F4\u0090\u20AC\u20AC"},  // past U+10FFFF
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShownName(c.bytes), c.shown) << c.bytes;
    }
}

TEST(NameText, TypedNamesAreUtf8AndALoneSurrogateIsAQuestionMark) {
    EXPECT_EQ(TypedName(u"Zo\u00EB \u20AC"), "Zo\xC3\xAB \xE2\x82\xAC");
    EXPECT_EQ(TypedName(Candle), "\xF0\x9F\x95\xAF");
    EXPECT_EQ(TypedName(std::u16string(1, u'\xD83D') + u"x"), "?x");
    EXPECT_EQ(TypedName(u"x" + std::u16string(1, u'\xDD2F')), "x?");
}

std::u16string Repeat(const std::u16string& text, int times) {
    std::u16string repeated;
    for (int i = 0; i < times; ++i) {
        repeated += text;
    }
    return repeated;
}

TEST(NameText, HoldsTheLengthInWholeCharacters) {
    struct Case {
        const char* what;
        std::u16string before;
        std::size_t cursor;  // at the end of what was just typed or pasted
        std::u16string after;
        std::size_t cursorAfter;
    };
    const std::u16string a254 = Repeat(u"a", 254);
    const std::u16string a255 = Repeat(u"a", 255);
    const std::vector<Case> cases = {
        {"within the limit", u"Zed", 3, u"Zed", 3},
        {"255 emoji, 510 units", Repeat(Candle, 255), 510, Repeat(Candle, 255), 510},
        {"an emoji as the 255th character", a254 + Candle, 256, a254 + Candle, 256},
        // No room left: the pair goes whole, not its first half alone.
        {"an emoji as the 256th character", a255 + Candle, 257, a255, 255},
        // One place left: the pasted emoji fits, the letter after it does not.
        {"a paste ending past the limit", a254 + Candle + u"x", 257, a254 + Candle, 256},
        // 200 there, 100 pasted at 100: 55 of them fit, and the text after the cursor stays.
        {"a paste in the middle", Repeat(u"a", 100) + Repeat(u"b", 100) + Repeat(u"a", 100), 200,
         Repeat(u"a", 100) + Repeat(u"b", 55) + Repeat(u"a", 100), 155},
    };
    for (const Case& c : cases) {
        std::u16string text = c.before;
        std::size_t cursor = c.cursor;
        HoldToNameLength(text, cursor);
        EXPECT_EQ(text, c.after) << c.what;
        EXPECT_EQ(cursor, c.cursorAfter) << c.what;
    }
}

}  // namespace
}  // namespace glimmertail
