// The command line's meaning, the same on every desktop: --seed N, --record, --replay with --check
// or --until, --help and --version, the mistakes among them and status 2 for anything it does not
// know; the desktop's own options let through.

#include "presentation/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace glimmertail {
namespace {

// Handed to the parser as options the desktop owns; the flag says whether each takes a value,
// which the longer help shows as "-platform <value>" against a bare "-reverse".
constexpr DesktopOption ToolkitOptions[] = {{"platform", true}, {"reverse", false}};

// One argument list and what reading it must give; a std::nullopt exit status marks an accepted
// command line.
struct Case {
    std::vector<std::string> arguments;  // after the program's name
    // In these cases 0 where help or the version was asked for, and 2 for each mistake.
    std::optional<int> exitStatus;
    std::optional<std::uint32_t> seed;
    bool messageIsError;
    std::string messageHolds;  // empty: no message at all
};

// Reads each list without desktop options, so "-platform" meets the same refusal as "--bogus".
TEST(CommandLine, ReadsTheGamesOptionsAndRefusesTheRest) {
    // The cases show a single dash working like two ("-seed"), a value read past blanks and a plus
    // sign (" +007 " gives 7), a seed held to 32 bits, the version beating help in either order,
    // and "--" turning every later argument into a stray one.
    const std::vector<Case> cases = {
        {{}, std::nullopt, std::nullopt, false, ""},
        {{"--seed", "7"}, std::nullopt, 7u, false, ""},
        {{"--seed=4294967295"}, std::nullopt, 4294967295u, false, ""},
        {{"-seed", " +007 "}, std::nullopt, 7u, false, ""},
        {{"--help"}, 0, std::nullopt, false, "--seed <number>"},
        {{"-h"}, 0, std::nullopt, false, "Usage: glimmertail [options]"},
        {{"-?"}, 0, std::nullopt, false, "Usage: "},
        {{"--version"}, 0, std::nullopt, false, "glimmertail 9.8\n"},
        {{"-v", "--help"}, 0, std::nullopt, false, "glimmertail 9.8\n"},  // the version wins
        {{"--bogus"}, 2, std::nullopt, true, "glimmertail: Unknown option 'bogus'.\n\nUsage: "},
        {{"--seed"}, 2, std::nullopt, true, "Missing value after '--seed'."},
        {{"--help=x"}, 2, std::nullopt, true, "Unexpected value after '--help'."},
        {{"--seed", "twelve"}, 2, std::nullopt, true, "seed must be a whole number"},
        {{"--seed", "4294967296"}, 2, std::nullopt, true, "not '4294967296'"},
        {{"--seed", "-1"}, 2, std::nullopt, true, "not '-1'"},
        {{"extra"}, 2, std::nullopt, true, "unexpected argument 'extra'"},
        {{"--", "--seed"}, 2, std::nullopt, true, "unexpected argument '--seed'"},
#ifdef _WIN32
        // Windows' own way to ask for help.
        {{"/?"}, 0, std::nullopt, false, "  -h, --help, /?   Displays help"},
        {{"--", "/?"}, 2, std::nullopt, true, "unexpected argument '/?'"},
#else
        // Elsewhere a name like any other.
        {{"/?"}, 2, std::nullopt, true, "unexpected argument '/?'"},
#endif
        // The toolkit's options are not the game's: refused where no toolkit takes them.
        {{"-platform", "xcb"}, 2, std::nullopt, true, "Unknown option 'platform'."},
    };
    // ReadCommandLine takes the whole argument list with the program's name first, so each case
    // gets "glimmertail" put in front.
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {"glimmertail"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        // The version text passed here is what "--version" prints after the program's name, hence
        // "glimmertail 9.8\n" above.
        const CommandLine read = ReadCommandLine(arguments, "9.8");
        const std::string what = ::testing::PrintToString(c.arguments);
        EXPECT_EQ(read.exitStatus, c.exitStatus) << what;
        EXPECT_EQ(read.seed, c.seed) << what;
        // An empty fragment asks for no message at all; otherwise the message need only contain
        // the fragment, so the cases list just its telling part.
        if (c.messageHolds.empty()) {
            EXPECT_EQ(read.message, "") << what;
        } else {
            EXPECT_NE(read.message.find(c.messageHolds), std::string::npos)
                << what << " gave: " << read.message;
            EXPECT_EQ(read.messageIsError, c.messageIsError) << what;
        }
    }
}

// A value-taking option takes the next argument whatever it is, so "--replay --check" names a file
// called "--check" and leaves checking off; "--check" and "--until" are refused without
// "--replay", "--until" also beside "--check", and "--seed" or "--record" beside "--replay".
TEST(CommandLine, RecordAndReplayTakeAFileAndCheckGoesOnlyWithReplay) {
    struct RunCase {
        std::vector<std::string> arguments;
        std::optional<std::string> record;
        std::optional<std::string> replay;
        bool check;
        std::string mistake;  // empty: accepted
    };
    const std::vector<RunCase> cases = {
        {{"--record", "run.txt"}, "run.txt", std::nullopt, false, ""},
        {{"--record=run.txt", "--seed", "4"}, "run.txt", std::nullopt, false, ""},
        {{"--replay", "run.txt"}, std::nullopt, "run.txt", false, ""},
        {{"--check", "--replay", "run.txt"}, std::nullopt, "run.txt", true, ""},
        {{"--replay", "--check"}, std::nullopt, "--check", false, ""},  // a file of that name
        {{"--check"}, std::nullopt, std::nullopt, false, "--check needs --replay"},
        {{"--replay", "a", "--record", "b"}, std::nullopt, std::nullopt, false, "together"},
        {{"--replay", "a", "--seed", "3"}, std::nullopt, std::nullopt, false, "--seed cannot"},
        {{"--record"}, std::nullopt, std::nullopt, false, "Missing value after '--record'."},
        {{"--replay="}, std::nullopt, std::nullopt, false, "is empty"},
        {{"--check=yes", "--replay", "a"}, std::nullopt, std::nullopt, false, "Unexpected value"},
        {{"--until", "5"}, std::nullopt, std::nullopt, false, "--until needs --replay"},
        {{"--replay", "a", "--check", "--until", "5"},
         std::nullopt,
         std::nullopt,
         false,
         "without --check"},
        {{"--replay", "a", "--until", "-5"}, std::nullopt, std::nullopt, false, "not '-5'"},
    };
    for (const RunCase& c : cases) {
        std::vector<std::string> arguments = {"glimmertail"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const CommandLine read = ReadCommandLine(arguments, "9.8");
        const std::string what = ::testing::PrintToString(c.arguments);
        // A refused line is checked only for its status and message; the paths and flags it may
        // hold are not compared.
        if (!c.mistake.empty()) {
            EXPECT_EQ(read.exitStatus, CommandLineMistake) << what;
            EXPECT_NE(read.message.find(c.mistake), std::string::npos) << what << read.message;
            continue;
        }
        EXPECT_EQ(read.exitStatus, std::nullopt) << what << read.message;
        EXPECT_EQ(read.recordPath, c.record) << what;
        EXPECT_EQ(read.replayPath, c.replay) << what;
        EXPECT_EQ(read.checkReplay, c.check) << what;
    }
    // The "=" form works for "--until" as for the other options, and the number lands in
    // replayUntil.
    const CommandLine until = ReadCommandLine({"glimmertail", "--replay", "a", "--until=40"}, "1");
    EXPECT_EQ(until.exitStatus, std::nullopt) << until.message;
    EXPECT_EQ(until.replayUntil, 40u);
}

// Given the desktop's options, the parser lets them through in either dash form and consumes "xcb"
// as the value of "-platform", since that option takes one, so "--seed 3" after them is still
// read.
TEST(CommandLine, LetsTheDesktopsOwnOptionsThrough) {
    const CommandLine read = ReadCommandLine(
        {"glimmertail", "-platform", "xcb", "--reverse", "--seed", "3"}, "1.0", ToolkitOptions);
    EXPECT_EQ(read.exitStatus, std::nullopt);
    EXPECT_EQ(read.seed, 3u);

    // Their names show only in the longer help.
    const CommandLine help = ReadCommandLine({"glimmertail", "--help"}, "1.0", ToolkitOptions);
    // Plain help leaves the desktop's options out, while "--help-all" exits 0 and lists them, a
    // value placeholder only after the one that takes a value.
    EXPECT_EQ(help.message.find("-platform"), std::string::npos);
    const CommandLine helpAll =
        ReadCommandLine({"glimmertail", "--help-all"}, "1.0", ToolkitOptions);
    EXPECT_EQ(helpAll.exitStatus, 0);
    EXPECT_NE(helpAll.message.find("-platform <value>"), std::string::npos);
    EXPECT_NE(helpAll.message.find("-reverse\n"), std::string::npos);
}

// Every name the help lists for the game's options is one the parser takes, with a value exactly
// when the help names one; every description starts in one column.
TEST(CommandLine, TheHelpListsTheOptionsAsTheyAreTaken) {
    // Parses the help text itself: each option line starts its names in column 2 and its
    // description in column 19, and any later line of a description is empty or starts in column
    // 19.
    const CommandLine help = ReadCommandLine({"glimmertail", "--help"}, "1.0", ToolkitOptions);
    // 9 is the length of "Options:\n", so reading starts on the first option line.
    std::istringstream lines(help.message.substr(help.message.find("Options:\n") + 9));
    std::string line;
    int listed = 0;
    while (std::getline(lines, line)) {
        const std::size_t column = line.find_first_not_of(' ');
        if (column == 2) {
            // The first double blank ends the names: in "  -h, --help, /?   Displays help" the
            // names fill columns 2 to 15, blanks 16 to 18, and the description starts at 19; a
            // line with no double blank yields 0, so the assertion fails and stops the test.
            const std::size_t end = line.find("  ", column);
            ASSERT_EQ(end == std::string::npos ? 0 : line.find_first_not_of(' ', end), 19u) << line;
            std::istringstream names(line.substr(2, end - 2));
            std::string name;
            std::vector<std::string> listedNames;
            bool takesValue = false;
            // A token such as "<number>" marks the option as taking a value, and the comma after
            // every name but the last is cut off.
            while (names >> name) {
                if (name.starts_with('<')) {
                    takesValue = true;
                } else {
                    listedNames.push_back(name.ends_with(',') ? name.substr(0, name.size() - 1)
                                                              : name);
                }
            }
            for (const std::string& listedName : listedNames) {
                if (listedName == "/?") {
                    continue;  // Windows' switch, which takes no '=' at all
                }
                // Given a value it cannot take, or none where it needs one.
                const CommandLine misused =
                    takesValue ? ReadCommandLine({"glimmertail", listedName}, "1.0", ToolkitOptions)
                               : ReadCommandLine({"glimmertail", listedName + "=x"}, "1.0",
                                                 ToolkitOptions);
                // Either misuse must end in the mistake status with a message naming the option
                // exactly as the help lists it.
                EXPECT_EQ(misused.exitStatus, CommandLineMistake) << listedName;
                EXPECT_NE(misused.message.find(takesValue
                                                   ? "Missing value after '" + listedName
                                                   : "Unexpected value after '" + listedName + "'"),
                          std::string::npos)
                    << misused.message;
                // Only names actually tried count, so "/?" adds nothing even where the help lists
                // it.
                ++listed;
            }
        } else {
            // A description's later line.
            EXPECT_TRUE(line.empty() || column == 19) << line;
        }
    }
    // -h and --help, --help-all, -v and --version, --seed, --record, --replay, --check, --until.
    EXPECT_EQ(listed, 10);
}

}  // namespace
}  // namespace glimmertail
