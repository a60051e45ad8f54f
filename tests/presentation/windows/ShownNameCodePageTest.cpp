// On Windows a name that is not UTF-8 reads in the system's ANSI code page, as the profile-file
// service's 8-bit functions read it. Wine takes its code page from the locale it runs in, so the
// suite runs again under Russian and Japanese locales; GLIMMERTAIL_EXPECTED_ACP names the code
// page such a run must see.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "presentation/NameText.h"
#include "storage/windows/WideText.h"

namespace glimmertail {
namespace {

struct CodePageName {
    unsigned codePage;
    std::string bytes;
    std::u16string shown;
};

// "Jürgen €", "Иван", "Łódź" and "日本" as each code page's own bytes.
const std::vector<CodePageName> Names = {
    {1252, "J\xFCrgen \x80", u"J\u00FCrgen \u20AC"},
    {1251, "\xC8\xE2\xE0\xED", u"\u0418\u0432\u0430\u043D"},
    {1250, "\xA3\xF3\x64\x9F", u"\u0141\u00F3d\u017A"},
    {932, "\x93\xFA\x96\x7B", u"\u65E5\u672C"},
};

TEST(ShownNameCodePage, EachCodePageReadsItsOwnBytes) {
    for (const CodePageName& name : Names) {
        const std::optional<std::wstring> wide = WideFromCodePage(name.bytes, name.codePage);
        ASSERT_TRUE(wide) << name.codePage;
        EXPECT_EQ(std::u16string(wide->begin(), wide->end()), name.shown) << name.codePage;
    }
}

TEST(ShownNameCodePage, ANameThatIsNotUtf8ReadsInTheSystemsAnsiCodePage) {
    if (const char* expected = std::getenv("GLIMMERTAIL_EXPECTED_ACP")) {
        ASSERT_EQ(::GetACP(), static_cast<UINT>(std::atoi(expected)));
    }
    for (const CodePageName& name : Names) {
        if (name.codePage == ::GetACP()) {
            EXPECT_EQ(ShownName(name.bytes), name.shown);
            // UTF-8 still reads as UTF-8, whatever the code page.
            EXPECT_EQ(ShownName("Zo\xC3\xAB"), u"Zo\u00EB");
            return;
        }
    }
    GTEST_SKIP() << "no name here in code page " << ::GetACP();
}

}  // namespace
}  // namespace glimmertail
