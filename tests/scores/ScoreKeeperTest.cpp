// The file is the truth: saves merge this run's results into the table as the file holds it now,
// whatever other copies of the game, sync tools or the player's editor did to it meanwhile.

#include "scores/ScoreKeeper.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "scores/KeptResults.h"
#include "scores/SharedKeptResults.h"
#include "storage/IniWriteError.h"
#include "storage/SaveLock.h"
#include "tests/support/EncodedScoreFiles.h"
#include "tests/support/LineEnd.h"
#include "tests/support/SparseFile.h"
#include "tests/support/TempFolder.h"

namespace glimmertail {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::FileSystemPath;
using testing::NewFileLineEnd;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

using Entry = std::pair<std::string, std::int32_t>;

// The file's text for a table given from slot 1 on, as a new file has it; slots not given read
// "-" and 0.
std::string FileOf(const std::vector<Entry>& slots, const std::string& player = "-",
                   std::string_view lineEnd = NewFileLineEnd) {
    std::string text;
    for (int slot = 1; slot <= TableSlots; ++slot) {
        const bool given = slot <= static_cast<int>(slots.size());
        const std::string name = slot == WorkingSlot ? player
                                 : given ? slots[static_cast<std::size_t>(slot - 1)].first
                                         : "-";
        const std::int32_t score = given ? slots[static_cast<std::size_t>(slot - 1)].second : 0;
        text.append("[").append(std::to_string(slot)).append("]").append(lineEnd);
        text.append("name=").append(name).append(lineEnd);
        text.append("rek=").append(std::to_string(score)).append(lineEnd);
    }
    return text;
}

std::vector<Entry> ShownOf(const HighScoreTable& table) {
    std::vector<Entry> shown;
    for (int slot = 1; slot <= ShownSlots; ++slot) {
        shown.emplace_back(table.topNames[slot], table.topScores[slot]);
    }
    return shown;
}

// Ten slots: the entries given, then "-" with 0.
std::vector<Entry> TopTen(std::vector<Entry> entries) {
    entries.resize(ShownSlots, {"-", 0});
    return entries;
}

ScoreKeeper KeeperFor(const std::string& path, const std::string& player) {
    ScoreKeeper keeper(path);
    keeper.SetPlayerName(player);
    return keeper;
}

TEST(ScoreKeeper, TwoCopiesEachEndingAGameKeepBothResultsWhicheverClosesLast) {
    for (const bool firstClosesLast : {true, false}) {
        SCOPED_TRACE(firstClosesLast ? "the first copy closes last" : "the second closes last");
        TempFolder temp;
        const std::string path = temp / "glimmertail/tapervine.ini";
        ScoreKeeper first = KeeperFor(path, "Ann");
        ScoreKeeper second = KeeperFor(path, "Bea");

        first.EnterResult(5);
        first.Save();
        second.EnterResult(4);
        second.Save();
        // The Top 10 after the second game over shows the first copy's result too.
        EXPECT_EQ(ShownOf(second.Table()), TopTen({{"Ann", 5}, {"Bea", 4}}));

        ScoreKeeper& closesFirst = firstClosesLast ? second : first;
        ScoreKeeper& closesLast = firstClosesLast ? first : second;
        closesFirst.Save();
        closesLast.Save();
        const std::string last = firstClosesLast ? "Ann" : "Bea";
        EXPECT_EQ(ReadBytes(path), FileOf({{"Ann", 5}, {"Bea", 4}}, last));
        EXPECT_EQ(closesLast.OfferedName(), last);
    }
}

// The text with one piece of it replaced by another.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(ScoreKeeper, ACopyThatOnlyOpensAndClosesChangesNothingButTheLastPlayersName) {
    TempFolder temp;
    const std::string path = temp / "tapervine.ini";
    std::string before =
        "; mine\r\n[1]\r\nname = Anna \r\nrek=0x1F\r\n[2]\r\nname='Bo'\r\nrek=+9\r\n"
        "[3]\r\nname=Cy\r\nrek=7 \r\n";
    for (int slot = 4; slot <= 9; ++slot) {
        before.append("[").append(std::to_string(slot)).append("]\r\nname=-\r\nrek=0\r\n");
    }
    before += "[10]\r\nname=-\r\nrek=1,024\r\n[11]\r\nname=Old\r\nrek=3\r\n";

    // Alone, such a copy changes the working slot's name: every other value already reads as
    // the table, however it is spelled.
    WriteBytes(path, before);
    KeeperFor(path, "Zed").Save();
    EXPECT_EQ(ReadBytes(path), Replaced(before, "name=Old", "name=Zed"));

    // While another copy saves a game.
    WriteBytes(path, before);
    ScoreKeeper idle = KeeperFor(path, "Zed");
    ScoreKeeper busy = KeeperFor(path, "Eve");
    busy.EnterResult(8);
    busy.Save();
    idle.Save();
    // Eve's 8 goes above Cy's 7, which moves down to the first 0; the working slot keeps the
    // lowest result, one of the 0s, under the name of the copy that saved last.
    std::string expected =
        Replaced(before, "[3]\r\nname=Cy\r\nrek=7 \r\n", "[3]\r\nname=Eve\r\nrek=8\r\n");
    expected = Replaced(expected, "[4]\r\nname=-\r\nrek=0\r\n", "[4]\r\nname=Cy\r\nrek=7\r\n");
    expected = Replaced(expected, "[11]\r\nname=Old\r\nrek=3\r\n", "[11]\r\nname=Zed\r\nrek=0\r\n");
    EXPECT_EQ(ReadBytes(path), expected);
    EXPECT_EQ(ShownOf(idle.Table()), TopTen({{"Anna", 31}, {"Bo", 9}, {"Eve", 8}, {"Cy", 7}}));
}

TEST(ScoreKeeper, HandEditsMadeWhileTheGameRunsAreKeptThroughAGameOver) {
    TempFolder temp;
    const std::string path = temp / "tapervine.ini";
    WriteBytes(path, FileOf({{"Anna", 50}, {"Bob", 3}, {"Typo", 20}, {"Gone", 10}}, "-", "\n"));
    ScoreKeeper keeper = KeeperFor(path, "Zed");

    // The player fixes a name and a score, deletes an entry and adds one, while the game runs.
    WriteBytes(path,
               "[1]\nname=Anna\nrek=50\n[2]\nname=Bob\nrek=30\n[3]\nname=Tom\nrek=20\n"
               "[4]\nname=Cy\nrek=15\n[9]\nname=keep me\n; a note\n");
    keeper.EnterResult(25);
    keeper.Save();

    const std::vector<Entry> expected = {{"Anna", 50},   {"Bob", 30}, {"Zed", 25}, {"Tom", 20},
                                         {"Cy", 15},     {"-", 0},    {"-", 0},    {"-", 0},
                                         {"keep me", 0}, {"-", 0}};
    EXPECT_EQ(ShownOf(keeper.Table()), expected);
    EXPECT_EQ(ShownOf(ScoreKeeper(path).Table()), expected);
    EXPECT_NE(ReadBytes(path).find("; a note\n"), std::string::npos);
}

TEST(ScoreKeeper, AFileReplacedWhileTheGameRunsKeepsItsTable) {
    TempFolder temp;
    const std::string path = temp / "tapervine.ini";
    WriteBytes(path, FileOf({{"Old", 9}}, "-", "\n"));
    ScoreKeeper keeper = KeeperFor(path, "Zed");
    keeper.EnterResult(4);
    keeper.Save();

    // A sync tool brings in another machine's table: written beside, renamed over.
    WriteBytes(temp / ".sync-tmp", "[1]\nname=Far\nrek=40\n[2]\nname=Away\nrek=2\n[extra]\nk=v\n");
    fs::rename(FileSystemPath(temp / ".sync-tmp"), FileSystemPath(path));
    keeper.EnterResult(3);
    keeper.Save();
    keeper.Save();  // and once more on the way out

    // Zed's 3 goes above Away's 2, which moves down into the first empty slot.
    const std::string emptySlots = FileOf({}, "Zed", "\n");
    EXPECT_EQ(ReadBytes(path),
              "[1]\nname=Far\nrek=40\n[2]\nname=Zed\nrek=3\n[extra]\nk=v\n[3]\nname=Away\nrek=2\n" +
                  emptySlots.substr(emptySlots.find("[4]")));
}

TEST(ScoreKeeper, AResultIsEnteredOnceEvenWhenItsSaveFailsAndIsTriedAgain) {
    TempFolder temp;
    const std::string folder = temp / "glimmertail";
    const std::string path = folder + "/tapervine.ini";
    ScoreKeeper keeper = KeeperFor(path, "Zed");
    // A file where the folder should be: no save can get through.
    WriteBytes(folder, "in the way");

    keeper.EnterResult(7);
    EXPECT_THROW(keeper.Save(), IniWriteError);
    EXPECT_EQ(ShownOf(keeper.Table()), TopTen({{"Zed", 7}})) << "shown all the same";
    keeper.EnterResult(5);
    EXPECT_THROW(keeper.Save(), IniWriteError);

    fs::remove(FileSystemPath(folder));
    keeper.Save();
    keeper.Save();
    EXPECT_EQ(ReadBytes(path), FileOf({{"Zed", 7}, {"Zed", 5}}, "Zed"));
    EXPECT_EQ(ShownOf(keeper.Table()), TopTen({{"Zed", 7}, {"Zed", 5}}));
}

TEST(ScoreKeeper, ATableSavedByNotepadAsUnicodeIsOfferedShownAndKeptInUtf16) {
    TempFolder temp;
    const std::string path = temp / "tapervine.ini";
    using testing::Utf16;
    using testing::Utf16Mark;
    const std::u16string held =
        u"[1]\r\nname=\u00DCnicode Ann\r\nrek=12\r\n"
        u"[2]\r\nname=Bob\r\nrek=5\r\n"
        u"[11]\r\nname=Ann\r\n";
    WriteBytes(path, Utf16Mark + Utf16(held));

    ScoreKeeper keeper(path);
    EXPECT_EQ(keeper.OfferedName(), "Ann");
    EXPECT_EQ(ShownOf(keeper.Table()), TopTen({{"\xC3\x9Cnicode Ann", 12}, {"Bob", 5}}));

    keeper.EnterResult(7);
    keeper.Save();
    // Ann's 7 ranks second, above Bob's 5, which moves to the slot the file lacked; the working
    // slot gains its score, and the other slots the file lacked follow, all in UTF-16 with the
    // file's CRLF.
    std::u16string saved =
        u"[1]\r\nname=\u00DCnicode Ann\r\nrek=12\r\n"
        u"[2]\r\nname=Ann\r\nrek=7\r\n"
        u"[11]\r\nname=Ann\r\nrek=0\r\n"
        u"[3]\r\nname=Bob\r\nrek=5\r\n";
    for (char16_t slot = u'4'; slot <= u'9'; ++slot) {
        saved += u"[" + std::u16string(1, slot) + u"]\r\nname=-\r\nrek=0\r\n";
    }
    saved += u"[10]\r\nname=-\r\nrek=0\r\n";
    EXPECT_EQ(ReadBytes(path), Utf16Mark + Utf16(saved));
    EXPECT_EQ(ShownOf(ScoreKeeper(path).Table()),
              TopTen({{"\xC3\x9Cnicode Ann", 12}, {"Ann", 7}, {"Bob", 5}}));
}

TEST(ScoreKeeper, ASaveThatWouldWriteWhatTheFileHoldsWritesNothing) {
    TempFolder temp;
    const std::string path = temp / "tapervine.ini";
    ScoreKeeper keeper = KeeperFor(path, "Zed");
    keeper.EnterResult(7);
    keeper.Save();
    const std::string saved = ReadBytes(path);
    ASSERT_EQ(saved, FileOf({{"Zed", 7}}, "Zed"));
    // Any write, in place or by replacement, would leave the file with a time of now.
    const fs::file_time_type longAgo =
        fs::last_write_time(FileSystemPath(path)) - std::chrono::hours(24 * 365 * 10);
    fs::last_write_time(FileSystemPath(path), longAgo);

    // The way out, right after the game over's save; then a copy that only read the file.
    keeper.Save();
    KeeperFor(path, "Zed").Save();
    EXPECT_EQ(fs::last_write_time(FileSystemPath(path)), longAgo);
    EXPECT_EQ(ReadBytes(path), saved);

    // A new name for the next run's prompt is a change, and is written.
    KeeperFor(path, "Amy").Save();
    EXPECT_NE(fs::last_write_time(FileSystemPath(path)), longAgo);
    EXPECT_EQ(ReadBytes(path), FileOf({{"Zed", 7}}, "Amy"));
}

// A run that could not save as it ended keeps its results in a file of its own; the next start
// ranks them in, saves them once, and the file goes. Names keep their bytes and blanks.
TEST(ScoreKeeper, KeptResultsAreRankedInAtTheNextStartAndSavedOnce) {
    TempFolder temp;
    const std::string path = temp / "glimmertail/tapervine.ini";
    const ScoreFilePlace place{path, {}, temp / "local/glimmertail/unsaved-results.ini"};
    fs::create_directories(temp / "glimmertail");
    WriteBytes(path, FileOf({{"Ann", 5}}, "Ann", "\n"));
    {
        ScoreKeeper ending(place);
        ending.SetPlayerName(" \xC5sa \"q\" ");
        ending.EnterResult(7);
        ending.EnterResult(3);
        // The score file became something a save cannot replace.
        fs::rename(path, temp / "aside.ini");
        fs::create_directory(path);
        EXPECT_THROW(ending.Save(ScoreKeeper::SessionEndLockWait), IniWriteError);
        EXPECT_EQ(ending.KeepUnsaved(), std::nullopt);
    }
    fs::remove(path);
    fs::rename(temp / "aside.ini", path);

    const std::string player = " \xC5sa \"q\" ";
    ScoreKeeper next(place);
    EXPECT_EQ(next.OfferedName(), player);
    ASSERT_EQ(next.CarriedResults().size(), 2u);
    EXPECT_EQ(next.CarriedResults()[0].name, player);
    EXPECT_EQ(next.CarriedResults()[0].length, 7);
    EXPECT_EQ(next.CarriedResults()[1].length, 3);
    const std::vector<Entry> ranked = TopTen({{player, 7}, {"Ann", 5}, {player, 3}});
    EXPECT_EQ(ShownOf(next.Table()), ranked);

    next.SetPlayerName("Bo");
    next.Save();
    EXPECT_TRUE(next.CarriedResults().empty());
    EXPECT_FALSE(fs::exists(place.keptResultsPath));
    // Saved once: neither a later save of this run nor the next start enters them again.
    next.Save();
    ScoreKeeper after(place);
    EXPECT_TRUE(after.CarriedResults().empty());
    EXPECT_EQ(ShownOf(after.Table()), ranked);
    EXPECT_EQ(after.OfferedName(), "Bo");
}

// Another copy holds the lock through a slow save (the test holds it here). Were this copy to
// write meanwhile, that copy's rename would land over its file and take its result away: so it
// writes nothing, and its result waits for the next save.
TEST(ScoreKeeper, ASaveThatCannotHaveTheLockInTimeWritesNothingAndTheNextSaveTakesItsResult) {
    TempFolder temp;
    const std::string path = temp / "tapervine.ini";
    WriteBytes(path, FileOf({{"Old", 9}}));
    ScoreKeeper mine = KeeperFor(path, "Ann");
    mine.EnterResult(5);
    {
        const SaveLock slowCopy(mine.LockPath(), 0ms);
        ASSERT_TRUE(slowCopy.Held());
        mine.Save(10ms);
        EXPECT_EQ(ReadBytes(path), FileOf({{"Old", 9}})) << "written without the lock";
        EXPECT_TRUE(mine.HasUnsavedResults());
        EXPECT_EQ(ShownOf(mine.Table()), TopTen({{"Old", 9}, {"Ann", 5}})) << "shown all the same";
        // The slow copy's save lands: its own table, which never saw Ann's result.
        WriteBytes(path, FileOf({{"Old", 9}, {"Bob", 4}}, "Bob"));
    }
    mine.Save();
    EXPECT_FALSE(mine.HasUnsavedResults());
    EXPECT_EQ(ReadBytes(path), FileOf({{"Old", 9}, {"Ann", 5}, {"Bob", 4}}, "Ann"));
}

// Two copies run at once, and neither can save as it ends: the second to keep its results adds
// them to the first's, and the next start saves both.
TEST(ScoreKeeper, KeepingAddsToWhatIsKeptAndNeverReplacesIt) {
    TempFolder temp;
    const std::string path = temp / "glimmertail/tapervine.ini";
    const ScoreFilePlace place{path, {}, temp / "local/glimmertail/unsaved-results.ini"};
    ScoreKeeper amy(place);
    amy.SetPlayerName("Amy");
    ScoreKeeper bob(place);
    bob.SetPlayerName("Bob");
    // A folder where the file should be: no save gets through.
    fs::create_directories(FileSystemPath(path));
    amy.EnterResult(6);
    amy.EnterResult(2);
    bob.EnterResult(4);
    for (ScoreKeeper* copy : {&amy, &bob}) {
        EXPECT_THROW(copy->Save(), IniWriteError);
        EXPECT_EQ(copy->KeepUnsaved(), std::nullopt);
    }
    fs::remove(FileSystemPath(path));

    ScoreKeeper next(place);
    EXPECT_EQ(next.OfferedName(), "Bob") << "the last to keep was the last to play";
    EXPECT_EQ(next.CarriedResults().size(), 3u);
    next.Save();
    EXPECT_EQ(ShownOf(ScoreKeeper(path).Table()), TopTen({{"Amy", 6}, {"Bob", 4}, {"Amy", 2}}));
    EXPECT_FALSE(fs::exists(FileSystemPath(place.keptResultsPath)));
}

// Keeping takes a lock of its own, so that two copies keeping at once cannot write over each
// other. While another copy holds it (the test here), nothing is written and the results stay
// this run's, to be kept at the next try.
TEST(ScoreKeeper, KeepingNeverWritesWithoutItsLock) {
    TempFolder temp;
    const std::string path = temp / "tapervine.ini";
    const ScoreFilePlace place{path, {}, temp / "unsaved-results.ini"};
    KeepResults(place.keptResultsPath, {"Amy", {{"Amy", 6}}});
    const std::string keptBefore = ReadBytes(place.keptResultsPath);
    ScoreKeeper bob(place);
    bob.SetPlayerName("Bob");
    bob.EnterResult(4);
    {
        const SaveLock otherCopy(KeptResultsLockPath(place.keptResultsPath), 0ms);
        ASSERT_TRUE(otherCopy.Held());
        const std::optional<std::string> why = bob.KeepUnsaved(10ms);
        ASSERT_TRUE(why.has_value());
        EXPECT_EQ(why->substr(0, why->find('\n')), "Unable to write to " + place.keptResultsPath);
        EXPECT_EQ(ReadBytes(place.keptResultsPath), keptBefore);
        EXPECT_TRUE(bob.HasUnsavedResults());
    }
    EXPECT_EQ(bob.KeepUnsaved(), std::nullopt);
    EXPECT_FALSE(bob.HasUnsavedResults());
    const std::optional<KeptResults> kept = ReadKeptResults(place.keptResultsPath);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->playerName, "Bob");
    ASSERT_EQ(kept->results.size(), 2u);
    EXPECT_EQ(kept->results[0].name, "Amy");
    EXPECT_EQ(kept->results[1].name, "Bob");
    EXPECT_EQ(kept->results[1].length, 4);
}

TEST(ScoreKeeper, NothingIsKeptWithoutAPlaceOrWithoutResults) {
    TempFolder temp;
    const std::string path = temp / "tapervine.ini";
    const std::string kept = temp / "unsaved-results.ini";
    ScoreKeeper idle(ScoreFilePlace{path, {}, kept});
    EXPECT_EQ(idle.KeepUnsaved(), std::nullopt);  // nothing to keep
    EXPECT_FALSE(fs::exists(kept));

    ScoreKeeper nowhere(path);
    nowhere.EnterResult(4);
    EXPECT_EQ(nowhere.KeepUnsaved(), "") << "nowhere to keep them";
}

}  // namespace
}  // namespace glimmertail

namespace glimmertail {
namespace {

// A file that claims to be larger than memory (sparse, as `truncate -s 100G` makes one): the game
// starts on an empty table, the file is never read whole nor written, and each save says why.
TEST(ScoreKeeper, AFileLargerThanTheGameReadsIsLeftWholeAndEverySaveSaysWhy) {
    TempFolder temp;
    const std::string path = temp / "tapervine.ini";
    WriteBytes(path, "[1]\nname=Ann\nrek=5\n");
    const std::uintmax_t huge = std::uintmax_t{100} << 30;
    ASSERT_TRUE(testing::GrowSparse(path, huge));

    ScoreKeeper keeper(path);
    EXPECT_EQ(ShownOf(keeper.Table()), TopTen({}));
    keeper.SetPlayerName("Bo");
    keeper.EnterResult(7);
    try {
        keeper.Save();
        ADD_FAILURE() << "the save wrote over a file it never read";
    } catch (const IniWriteError& error) {
        EXPECT_EQ(
            std::string(error.what()),
            "Unable to write to " + path +
                "\nIt is larger than the game reads (over 1024 MiB), so it is left as it is.");
    }
    EXPECT_TRUE(keeper.HasUnsavedResults());
    EXPECT_EQ(fs::file_size(FileSystemPath(path)), huge);

    // Kept results as large are not read at all.
    const std::string kept = temp / "unsaved-results.ini";
    WriteBytes(kept, "[run]\nresults=1\nplayer=Cy\n[1]\nname=Cy\nlength=9\n");
    ASSERT_TRUE(testing::GrowSparse(kept, huge));
    const ScoreKeeper next(ScoreFilePlace{temp / "other.ini", {}, kept});
    EXPECT_TRUE(next.CarriedResults().empty());
    EXPECT_EQ(fs::file_size(FileSystemPath(kept)), huge);
}

// Nothing new, nothing written: a hand-made file of two slots stays as it was made.
TEST(ScoreKeeper, ARunWithNothingNewWritesNothing) {
    TempFolder temp;
    const std::string path = temp / "tapervine.ini";
    const std::string handMade = "[1]\nname=Ann\nrek=5\n[11]\nname=Ann\n";
    WriteBytes(path, handMade);
    ScoreKeeper keeper(path);
    EXPECT_EQ(keeper.OfferedName(), "Ann");
    keeper.SetPlayerName("Ann");
    keeper.Save();
    EXPECT_EQ(ReadBytes(path), handMade);
    EXPECT_EQ(ShownOf(keeper.Table()), TopTen({{"Ann", 5}}));

    // A new name is something new.
    keeper.SetPlayerName("Bo");
    keeper.Save();
    EXPECT_EQ(ScoreKeeper(path).OfferedName(), "Bo");
}

// A damaged kept-results file claims what it likes: the next start reads a bounded number of
// results, at once, and a file of junk gives none.
TEST(ScoreKeeper, KeptResultsAreBoundedWhateverTheirFileClaims) {
    TempFolder temp;
    const std::string kept = temp / "unsaved-results.ini";
    std::string text = "[run]\nresults=100000\nplayer=Cy\n";
    for (int i = 1; i <= 1500; ++i) {
        text += "[" + std::to_string(i) + "]\nname=Cy\nlength=" + std::to_string(i) + "\n";
    }
    WriteBytes(kept, text);
    const ScoreKeeper claimed(ScoreFilePlace{temp / "tapervine.ini", {}, kept});
    ASSERT_EQ(claimed.CarriedResults().size(), 1000u);
    EXPECT_EQ(claimed.CarriedResults()[999].length, 1000);
    EXPECT_EQ(ShownOf(claimed.Table())[0], Entry("Cy", 1000));

    std::string junk = "[run]\nresults=100000\n";
    for (std::size_t i = 0; junk.size() < 1024 * 1024; ++i) {
        junk += "[" + std::to_string(i % 97) + "]\n\x01\xFE junk=" + std::to_string(i) + "\n";
    }
    WriteBytes(kept, junk);
    const ScoreKeeper junked(ScoreFilePlace{temp / "tapervine.ini", {}, kept});
    EXPECT_EQ(junked.CarriedResults().size(), 1000u);
    EXPECT_EQ(junked.CarriedResults()[0].name, "-");
}

// The score file, its lock and the kept results are its own, however a path names them.
TEST(ScoreKeeper, OwnsItsFilesByWhatTheyAreNotHowTheyAreSpelled) {
    TempFolder temp;
    fs::create_directories(temp / "config/sub");
    const std::string path = temp / "config/tapervine.ini";
    const std::string kept = temp / "local/unsaved-results.ini";
    fs::create_directories(temp / "local");
    const ScoreKeeper keeper(ScoreFilePlace{path, {}, kept});
    // Before the files are there, by the place they will be made in.
    EXPECT_TRUE(keeper.OwnsFile(temp / "config/sub/../tapervine.ini"));
    EXPECT_TRUE(keeper.OwnsFile(temp / "local/./unsaved-results.ini"));
    EXPECT_FALSE(keeper.OwnsFile(temp / "config/recording.txt"));

    WriteBytes(path, "[1]\nname=Ann\n");
    WriteBytes(kept, "");
    WriteBytes(path + ".lock", "");
    EXPECT_TRUE(keeper.OwnsFile(temp / "config/sub/../tapervine.ini"));
    EXPECT_TRUE(keeper.OwnsFile(path + ".lock"));
    EXPECT_TRUE(keeper.OwnsFile(kept));
    std::error_code error;
    fs::create_hard_link(FileSystemPath(path), FileSystemPath(temp / "linked.ini"), error);
    if (!error) {
        EXPECT_TRUE(keeper.OwnsFile(temp / "linked.ini"));
    }
    WriteBytes(temp / "config/recording.txt", "");
    EXPECT_FALSE(keeper.OwnsFile(temp / "config/recording.txt"));
}

}  // namespace
}  // namespace glimmertail
