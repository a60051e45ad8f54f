#include "session/PlayRecording.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "scores/ScoreFile.h"
#include "session/PlayRecorder.h"
#include "session/PlaySession.h"
#include "session/ReplayCheck.h"
#include "storage/IniText.h"
#include "tests/support/EncodedScoreFiles.h"
#include "tests/support/ScreenlessFrontEnd.h"
#include "tests/support/SparseFile.h"
#include "tests/support/TempFolder.h"

namespace glimmertail {
namespace {

using testing::PathText;
using testing::ReadBytes;
using testing::ScreenlessFrontEnd;
using testing::TempFolder;
using testing::WriteBytes;

// FNV-1a, 64 bits, over each cell's four bytes, least significant first, column by column.
std::string ExpectedDigest(const Grid& board) {
    std::uint64_t digest = 14695981039346656037u;
    for (int column = 1; column <= FieldColumns; ++column) {
        for (int row = 1; row <= FieldRows; ++row) {
            const auto cell = static_cast<std::uint32_t>(board.At(column, row));
            for (const std::uint32_t byte :
                 {cell & 0xFFu, (cell >> 8) & 0xFFu, (cell >> 16) & 0xFFu, cell >> 24}) {
                digest = (digest ^ byte) * 1099511628211u;
            }
        }
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest));
    return text;
}

// A run of the game as a restless player plays it, recorded: random arrows, now and then the
// speed keys, a pause held for a while, a new game in the middle of one; after each game over a
// new game or, sometimes, Pause to try the fatal step again.
struct PlayedRun {
    // Before each step, as the step finds it, and at the end. (Between two steps a replay plays
    // the commands due at once, so the board a step leaves can change before the next one.)
    std::vector<Grid> boards;
    std::vector<std::string> endings;
    std::string recordingPath;
};

PlayedRun PlayRandomRun(const TempFolder& temp, std::uint32_t seed, int games) {
    ScreenlessFrontEnd frontEnd;
    ScoreKeeper scores(temp / "tapervine.ini");
    scores.SetPlayerName("Cy " + std::to_string(seed));
    PlaySession session(frontEnd, std::move(scores), seed);
    PlayedRun run;
    run.recordingPath = temp / ("run-" + std::to_string(seed) + ".txt");
    session.RecordTo(run.recordingPath);
    session.Start();

    std::mt19937 player(seed * 7919u + 1);
    auto chance = [&player](int percent) {
        return std::uniform_int_distribution<int>(0, 99)(player) < percent;
    };
    const Command arrows[] = {Command::SteerLeft, Command::SteerUp, Command::SteerRight,
                              Command::SteerDown};
    int ended = 0;
    while (ended < games) {
        if (!frontEnd.clockPeriod) {
            // Stopped: at a game over, or paused.
            const bool overNow = session.Game().SnakeLength() > 0 && frontEnd.top10Shown > ended;
            if (overNow) {
                ++ended;
                run.endings.push_back("game " + std::to_string(ended) + ": length " +
                                      std::to_string(session.Game().SnakeLength()) + ", board " +
                                      ExpectedDigest(session.Board()));
                if (ended == games) {
                    break;
                }
            }
            if (chance(30)) {
                session.Do(arrows[std::uniform_int_distribution<int>(0, 3)(player)]);
            }
            session.Do(overNow && chance(70) ? Command::NewGame : Command::TogglePause);
            continue;
        }
        if (chance(35)) {
            session.Do(arrows[std::uniform_int_distribution<int>(0, 3)(player)]);
        }
        if (chance(4)) {
            session.Do(chance(50) ? Command::Faster : Command::Slower);
        }
        if (chance(2)) {
            session.Do(Command::TogglePause);
            continue;
        }
        if (chance(1)) {
            session.Do(Command::NewGame);
        }
        run.boards.push_back(session.Board());
        session.Tick();
    }
    run.boards.push_back(session.Board());
    return run;
}

TEST(RecordingTest, EveryRecordedRunReplaysToTheSameBoardAtEveryStep) {
    TempFolder temp;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const PlayedRun run = PlayRandomRun(temp, seed, 1 + static_cast<int>(seed % 4));

        const RecordingRead read = ReadRecordingFile(run.recordingPath);
        ASSERT_TRUE(read.recording) << read.error;
        EXPECT_EQ(read.recording->seed, seed);
        EXPECT_EQ(read.recording->name, "Cy " + std::to_string(seed));

        ScreenlessFrontEnd screen;
        PlaySession replay(screen, *read.recording);
        replay.Start();
        std::size_t step = 0;
        while (screen.clockPeriod) {
            ASSERT_LT(step + 1, run.boards.size()) << "the replay plays on past the recorded run";
            ASSERT_TRUE(replay.Board() == run.boards[step])
                << "boards differ at step " << step + 1 << " of\n"
                << ReadBytes(run.recordingPath);
            // Half the replays are held now and then by the one watching, which changes nothing
            // of what they play.
            if (seed % 2 == 1 && step % 7 == 3) {
                const std::uint32_t period = *screen.clockPeriod;
                replay.Do(Command::TogglePause);
                ASSERT_FALSE(screen.clockPeriod) << "Pause did not hold the replay";
                EXPECT_TRUE(replay.Paused());
                EXPECT_FALSE(replay.ReplayEnded());
                EXPECT_EQ(screen.title.rfind("Replay \xE2\x80\x93 ", 0), 0u) << screen.title;
                replay.Do(Command::TogglePause);
                ASSERT_EQ(screen.clockPeriod, period);
                EXPECT_FALSE(replay.Paused());
            }
            replay.Tick();
            ++step;
        }
        EXPECT_EQ(step + 1, run.boards.size());
        EXPECT_TRUE(replay.Board() == run.boards.back());
        EXPECT_TRUE(screen.errors.empty()) << screen.errors.front();
        EXPECT_TRUE(replay.Replaying()->Done());
        EXPECT_EQ(screen.top10Shown, 0);
        // At its end the replay says so, and Pause does not take it on past its recording.
        EXPECT_TRUE(replay.ReplayEnded());
        EXPECT_EQ(screen.title.rfind("Replay ended \xE2\x80\x93 LENGTH: ", 0), 0u) << screen.title;
        replay.Do(Command::TogglePause);
        EXPECT_FALSE(screen.clockPeriod);
        EXPECT_FALSE(replay.Paused());

        const ReplayCheck check = CheckReplay(*read.recording);
        EXPECT_FALSE(check.fault) << *check.fault;
        EXPECT_EQ(check.lines, run.endings);
    }
}

// A run on a field laid out by hand: one step left to the edge, and the next into it.
class ShortRunTest : public ::testing::Test {
  protected:
    void Play(std::string name) {
        ScoreKeeper scores(temp_ / "tapervine.ini");
        scores.SetPlayerName(std::move(name));
        session_.emplace(frontEnd_, std::move(scores), 7);
        session_->RecordTo(path_);
        session_->Start();
        session_->Game().LayOut({{2, 12}}, Heading::Up, Grid());
        session_->Do(Command::SteerLeft);
        session_->Do(Command::Faster);
        session_->Tick();
        session_->Tick();  // into the left edge
    }

    TempFolder temp_;
    std::string path_ = temp_ / "run.txt";
    ScreenlessFrontEnd frontEnd_;
    std::optional<PlaySession> session_;
};

TEST_F(ShortRunTest, TheFileHoldsTheSeedTheNameEachCommandAndEachGameOverOneALine) {
    Play("Ann %\n");
    EXPECT_EQ(ReadBytes(path_),
              "glimmertail-recording 1\n"
              "seed 7\n"
              "name Ann %25%0A\n"
              "at 0 left\n"
              "at 0 faster\n"
              "over 2 1\n"
              "end\n");
    // A game still going is not in the file until it ends.
    session_->Do(Command::NewGame);
    session_->Tick();
    EXPECT_EQ(ReadBytes(path_).find("new-game"), std::string::npos);
    const RecordingRead read = ReadRecordingFile(path_);
    ASSERT_TRUE(read.recording) << read.error;
    EXPECT_EQ(read.recording->name, "Ann %\n");
}

// The disk fills during play (here: the recording is made read-only): the game over's result
// must be in the score file before the recording's trouble holds the player up, since a lost
// display or a logout while its box is up would end the program there.
TEST_F(ShortRunTest, ARecordingThatFailsAtAGameOverIsToldOnlyOnceTheResultIsSaved) {
    const std::string scorePath = temp_ / "tapervine.ini";
    ScoreKeeper scores(scorePath);
    scores.SetPlayerName("Cy");
    session_.emplace(frontEnd_, std::move(scores), 7);
    session_->RecordTo(path_);
    session_->Start();
    ASSERT_TRUE(frontEnd_.errors.empty());
    const auto writable = std::filesystem::status(path_).permissions();
    std::filesystem::permissions(path_,
                                 std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    HighScoreTable savedWhenTold;
    int top10sWhenTold = -1;
    frontEnd_.onError = [&] {
        ReadScoreFile(scorePath, savedWhenTold);
        top10sWhenTold = frontEnd_.top10Shown;
    };
    session_->Game().LayOut({{1, 12}}, Heading::Left, Grid());
    session_->Tick();  // into the left edge: length 1

    std::filesystem::permissions(path_, writable);
    ASSERT_EQ(frontEnd_.errors.size(), 1u);
    EXPECT_EQ(frontEnd_.errors[0].rfind("Unable to write to " + path_ + "\n", 0), 0u)
        << frontEnd_.errors[0];
    EXPECT_EQ(savedWhenTold.topNames[1], "Cy");
    EXPECT_EQ(savedWhenTold.topScores[1], 1);
    // Told before the Top 10, as a failed save is, and the Top 10 still comes.
    EXPECT_EQ(top10sWhenTold, 0);
    EXPECT_EQ(frontEnd_.top10Shown, 1);
}

TEST_F(ShortRunTest, AReplayNamesItselfInTheTitleAndTakesNoCommandsFromThePlayer) {
    Play("Cy");
    const RecordingRead read = ReadRecordingFile(path_);
    ASSERT_TRUE(read.recording) << read.error;
    // Played back on the field as the seed lays it, with the snake in the middle.
    ScreenlessFrontEnd screen;
    PlaySession replay(screen, *read.recording);
    replay.Start();
    replay.Do(Command::SteerUp);  // the player's: ignored
    replay.Tick();
    EXPECT_EQ(replay.Game().Segment(1), (Square{16, 12}));
    EXPECT_EQ(screen.title.rfind("Replay \xE2\x80\x93 LENGTH: ", 0), 0u) << screen.title;
}

TEST_F(ShortRunTest, AReplayToldToHoldAfterAStepStopsThere) {
    Play("Cy");
    const RecordingRead read = ReadRecordingFile(path_);
    ASSERT_TRUE(read.recording) << read.error;
    ScreenlessFrontEnd screen;
    PlaySession replay(screen, *read.recording, 1);
    replay.Start();
    ASSERT_TRUE(screen.clockPeriod);
    replay.Tick();
    EXPECT_FALSE(screen.clockPeriod);
    EXPECT_EQ(replay.Game().Segment(1), (Square{16, 12}));
    EXPECT_TRUE(screen.errors.empty());
    EXPECT_FALSE(replay.Replaying()->Fault());
    // Held there for good: the title says it has ended, and neither Pause nor the desktop takes
    // it on.
    EXPECT_EQ(screen.title.rfind("Replay ended \xE2\x80\x93 LENGTH: 1", 0), 0u) << screen.title;
    replay.Do(Command::TogglePause);
    replay.Notice(DesktopEvent::Locked);
    EXPECT_FALSE(screen.clockPeriod);
    EXPECT_FALSE(replay.Paused());
    EXPECT_FALSE(replay.KeepsTop10());
}

TEST_F(ShortRunTest, AReplayThatGoesAnotherWayThanItsRecordingStopsWithAMessage) {
    Play("Cy");
    // The recording says the game ended on step 2, which a snake in the middle never does.
    const RecordingRead read = ReadRecordingFile(path_);
    ASSERT_TRUE(read.recording) << read.error;
    ScreenlessFrontEnd screen;
    PlaySession replay(screen, *read.recording);
    replay.Start();
    replay.Tick();
    EXPECT_TRUE(screen.errors.empty());
    replay.Tick();
    ASSERT_EQ(screen.errors.size(), 1u);
    EXPECT_NE(screen.errors.front().find("at step 2"), std::string::npos) << screen.errors.front();
    EXPECT_FALSE(screen.clockPeriod);
    EXPECT_EQ(screen.title.rfind("Replay ended \xE2\x80\x93 ", 0), 0u) << screen.title;
    replay.Do(Command::TogglePause);
    EXPECT_FALSE(screen.clockPeriod);

    const ReplayCheck check = CheckReplay(*read.recording);
    ASSERT_TRUE(check.fault);
    EXPECT_TRUE(check.lines.empty());
}

TEST(RecordingTest, APauseLeftOnBeforeTheLastGameOverIsAFaultNotAHang) {
    // Well formed, but its game cannot end: the clock stops at step 3 and nothing restarts it.
    const RecordingRead read =
        ReadRecording("glimmertail-recording 1\nseed 1\nname x\nat 3 pause\nover 40 1\nend\n");
    ASSERT_TRUE(read.recording) << read.error;
    const ReplayCheck check = CheckReplay(*read.recording);
    ASSERT_TRUE(check.fault);
    EXPECT_NE(check.fault->find("at step 3"), std::string::npos) << *check.fault;
}

TEST(RecordingTest, BadRecordingsAreRefusedWithAMessageThatSaysWhatIsWrong) {
    const std::string head = "glimmertail-recording 1\nseed 5\nname Cy\n";
    struct Case {
        std::string name;
        std::string text;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"empty", "", "is empty"},
        {"cut in a line", head + "at 3 le",
         "line 4 is not a command of the game (it is the last line and unfinished: the "
         "recording is cut short)"},
        {"cut at a line end", head + "at 3 left\nover 9 1\n", "has no end"},
        {"cut before the seed", "glimmertail-recording 1\n", "no seed"},
        {"cut before the name", "glimmertail-recording 1\nseed 5\n", "no name"},
        {"another file", "[1]\nname=Cy\nrek=5\n", "not a Glimmertail recording"},
        {"binary noise", std::string("\x89PNG\r\n\x1a\n\0\0\n", 11), "not a Glimmertail recording"},
        {"a later format", "glimmertail-recording 2\nseed 5\nname Cy\nover 9 1\nend\n",
         "later version of Glimmertail (format 2)"},
        {"a garbled format", "glimmertail-recording 1x\n", "format is garbled"},
        {"format zero", "glimmertail-recording 0\n", "format is garbled"},
        {"a garbled seed", "glimmertail-recording 1\nseed -5\nname Cy\nover 9 1\nend\n",
         "line 2 is not the recording's seed"},
        {"a seed too large", "glimmertail-recording 1\nseed 4294967296\nname Cy\nover 9 1\nend\n",
         "line 2"},
        {"a broken escape", "glimmertail-recording 1\nseed 5\nname C%4\nover 9 1\nend\n",
         "line 3 is not the player's name"},
        {"an escape not needed", "glimmertail-recording 1\nseed 5\nname C%41\nover 9 1\nend\n",
         "line 3"},
        {"an unknown command", head + "at 3 jump\nover 9 1\nend\n",
         "line 4 is not a command of the game"},
        {"a command without a tick", head + "at left\nover 9 1\nend\n", "line 4"},
        {"a tick with a sign", head + "at +3 left\nover 9 1\nend\n", "line 4"},
        {"a tick too large", head + "at 2000000001 left\nover 2000000002 1\nend\n", "line 4"},
        {"time going back", head + "at 5 left\nat 4 up\nover 9 1\nend\n",
         "line 5 goes back in time"},
        {"a game over of length 0", head + "over 9 0\nend\n", "line 4 is not a game over"},
        {"a game over longer than the field", head + "over 9 817\nend\n", "line 4"},
        {"two game overs on one step", head + "over 9 1\nover 9 1\nend\n", "line 5"},
        {"an unknown line", head + "hello\nover 9 1\nend\n", "line 4 is not an event"},
        {"trailing blanks", head + "at 3 left \nover 9 1\nend\n", "line 4"},
        {"a line after the end", head + "over 9 1\nend\nat 9 left\n",
         "line 6 follows the recording's end"},
        {"no game over", head + "at 3 left\nend\n", "holds no finished game"},
        {"commands after the last game over", head + "over 9 1\nat 9 new-game\nend\n",
         "commands after its last game over"},
        {"a line too long", head + std::string(7000, 'a') + "\nend\n", "line 4 is too long"},
        {"too large", head + std::string(MaxRecordingBytes, '\n'), "too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RecordingRead read = ReadRecording(c.text);
        EXPECT_FALSE(read.recording);
        EXPECT_NE(read.error.find(c.message), std::string::npos) << read.error;
    }

    // The same text with one game over in the right place reads, also with Windows line ends.
    EXPECT_TRUE(ReadRecording(head + "at 3 left\nover 9 1\nend\n").recording);
    EXPECT_TRUE(ReadRecording("glimmertail-recording 1\r\nseed 5\r\nname Cy\r\nover 9 1\r\nend\r\n")
                    .recording);
}

TEST(RecordingTest, AFileThatIsNotThereOrNotAFileIsRefusedByName) {
    TempFolder temp;
    const std::string missing = temp / "missing.txt";
    RecordingRead read = ReadRecordingFile(missing);
    EXPECT_FALSE(read.recording);
    EXPECT_EQ(read.error.rfind(missing + ": ", 0), 0u) << read.error;

    read = ReadRecordingFile(PathText(temp.Path()));
    EXPECT_FALSE(read.recording);
    EXPECT_NE(read.error.find("cannot be read"), std::string::npos) << read.error;

    const std::string empty = temp / "empty.txt";
    WriteBytes(empty, "");
    read = ReadRecordingFile(empty);
    EXPECT_EQ(read.error, empty + ": the recording is empty");
}

}  // namespace
}  // namespace glimmertail

namespace glimmertail {
namespace {

// Everything the game writes, it reads: the longest name typed (255 characters of four bytes)
// and the longest a score file can offer, every byte of it escaped.
TEST(RecordingTest, TheLongestNamesTheGameRecordsReadBack) {
    std::string typed;
    for (int i = 0; i < 255; ++i) {
        typed += "\xF0\x9F\x95\xAF";
    }
    ASSERT_EQ(typed.size(), 1020u);
    const std::string offered(IniText::MaxValueLength, '%');  // kept with Escape from the file
    for (const std::string& name : {typed, offered, std::string(1100, '\x01')}) {
        TempFolder temp;
        const std::string path = temp / "game.txt";
        PlayRecorder recorder(path, 7, name);
        recorder.CommandGiven(2, Command::SteerLeft);
        recorder.GameEnded(5, 1);
        const RecordingRead read = ReadRecordingFile(path);
        ASSERT_TRUE(read.recording) << read.error;
        EXPECT_EQ(read.recording->name, name);
    }
}

// As Notepad saves a recording: with UTF-8's mark, in UTF-16 (with its mark, in either byte
// order, Windows line ends), and with its last line break deleted. Each reads as the original.
TEST(RecordingTest, ARecordingSavedByAnEditorReadsAsTheScoreFileDoes) {
    const std::string original =
        "glimmertail-recording 1\nseed 5\nname Zo\xC3\xAB\nat 3 left\nover 9 1\nend\n";
    const PlayRecording expected = *ReadRecording(original).recording;
    std::string crlf;
    for (const char c : original) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    const std::u16string wide =
        u"glimmertail-recording 1\r\nseed 5\r\nname Zo\u00EB\r\nat 3 left\r\n"
        u"over 9 1\r\nend\r\n";
    const std::vector<std::pair<std::string, std::string>> saved = {
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + crlf},
        {"UTF-16 with its mark", testing::Utf16Mark + testing::Utf16(wide)},
        {"UTF-16 big-endian with its mark",
         testing::Utf16BigEndianMark + testing::Utf16(wide, true)},
        {"no last line break", original.substr(0, original.size() - 1)},
        {"no last line break, Windows line ends", crlf.substr(0, crlf.size() - 2)},
    };
    for (const auto& [what, bytes] : saved) {
        const RecordingRead read = ReadRecording(bytes);
        ASSERT_TRUE(read.recording) << what << ": " << read.error;
        EXPECT_EQ(*read.recording, expected) << what;
    }
    // What is wrong is said where it is, whatever the encoding.
    const std::u16string garbled = u"glimmertail-recording 1\r\nseed 5\r\nname Zo\r\nat 3 jump\r\n";
    EXPECT_EQ(ReadRecording(testing::Utf16Mark + testing::Utf16(garbled)).error,
              "line 4 is not a command of the game");
}

// A recording larger than any is refused by its size, before it is read, however large.
TEST(RecordingTest, AFileLargerThanAnyRecordingIsRefusedByItsSize) {
    TempFolder temp;
    const std::string path = temp / "huge.txt";
    WriteBytes(path, "glimmertail-recording 1\n");
    ASSERT_TRUE(testing::GrowSparse(path, std::uint64_t{100} << 30));
    EXPECT_EQ(ReadRecordingFile(path).error,
              path + ": the recording is too large to be one (more than 8 MiB)");
}

}  // namespace
}  // namespace glimmertail
