// The help laid out for a message box: one bulleted paragraph an option, its wrapped lines joined,
// and no terminal columns left for a proportional face to misalign.

#include "presentation/HelpInABox.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "presentation/CommandLine.h"

namespace glimmertail {
namespace {

TEST(HelpInABox, JoinsEachOptionIntoOneParagraph) {
    const struct {
        std::string terminal;
        std::string box;
    } cases[] = {
        // An option with its text wrapped over two lines, between lines that are not options.
        {"Options:\n"
         "  --seed <n>  Lay the candles from this seed, so a game\n"
         "              can be played again.\n"
         "\n"
         "Done.\n",
         "Options:\n"
         "\u2022 --seed <n>: Lay the candles from this seed, so a game can be played again.\n"
         "\n"
         "Done.\n"},
        // Options one after the other; one without any text (a desktop's option).
        {"  -v, --version  Displays version.\n  -platform <value>\n  -a  A.\n",
         "\u2022 -v, --version: Displays version.\n\u2022 -platform <value>\n\u2022 -a: A.\n"},
        // An indented line after a plain line is kept as it is, and so is a mistake's first line.
        {"glimmertail: Unknown option 'x'.\n   indented\n",
         "glimmertail: Unknown option 'x'.\n   indented\n"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HelpInABox(c.terminal), c.box) << c.terminal;
    }
}

TEST(HelpInABox, TheGamesHelpKeepsNoColumns) {
    const CommandLine mistake = ReadCommandLine({"glimmertail", "--bogus"}, "1.0");
    const std::string box = HelpInABox(mistake.message);
    EXPECT_TRUE(box.starts_with("glimmertail: Unknown option 'bogus'.\n\nUsage: glimmertail"))
        << box;
    EXPECT_NE(box.find("\n\u2022 --seed <number>: Lay the candles from this seed (0 to "
                       "4294967295), so a game can be played again exactly.\n"),
              std::string::npos)
        << box;
    EXPECT_NE(box.find("\n\u2022 --check: With --replay: play the recording without a window and "
                       "print each game's length and a digest of its last board.\n"),
              std::string::npos)
        << box;
    std::istringstream lines(box);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_EQ(line.find("  "), std::string::npos) << "a column in: " << line;
        EXPECT_FALSE(line.starts_with(" ")) << "an indent in: " << line;
    }
}

}  // namespace
}  // namespace glimmertail
