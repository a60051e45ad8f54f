// What the score file survives: changes behind the game's back between start and exit, saves
// killed part way, two copies of the game saving at once, a folder that refuses new files (and
// saves in place killed part way there), and hard links.

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "scores/ScoreFile.h"
#include "scores/ScoreKeeper.h"
#include "storage/IniWriteError.h"
#include "storage/SaveFile.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TableOf.h"
#include "tests/support/TempFolder.h"

namespace glimmertail {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// The text a save of the table gives in a new file, from the given slot on.
std::string NewFileText(const HighScoreTable& table, int firstSlot = 1) {
    std::string text;
    for (int slot = firstSlot; slot <= TableSlots; ++slot) {
        text += "[" + std::to_string(slot) + "]\n";
        text += "name=" + table.topNames[slot] + "\n";
        text += "rek=" + std::to_string(table.topScores[slot]) + "\n";
    }
    return text;
}

std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A full table whose names are all nameLength long, so that any mix of two such tables with
// different lengths shows.
HighScoreTable TableOf(const std::string& player, int nameLength) {
    std::vector<testing::Entry> entries;
    for (int slot = 1; slot <= TableSlots; ++slot) {
        entries.emplace_back(std::string(static_cast<std::size_t>(nameLength), 'a' + slot),
                             nameLength * 100 - slot);
    }
    HighScoreTable table = testing::TableOf(entries);
    table.playerName = player;
    return table;
}

std::string SavedText(const std::string& path, HighScoreTable table) {
    WriteScoreFile(path, table);
    return ReadBytes(path);
}

// Runs work in a child process, which ends with it.
pid_t InChild(const std::function<int()>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
        int status = 1;
        try {
            status = work();
        } catch (...) {
        }
        ::_exit(status);
    }
    return child;
}

// A child that saves over and over until it is killed, and says on a pipe as each save starts,
// so that a kill can be timed from inside the saving, however slowly the machine runs.
class Saver {
  public:
    // save(n) makes the child's save number n; prepare runs first, and a false from it ends the
    // child before any save.
    Saver(
        const std::function<void(int save)>& save,
        const std::function<bool()>& prepare = [] { return true; }) {
        int ends[2];
        if (::pipe(ends) != 0) {
            return;
        }
        pid_ = InChild([&] {
            ::close(ends[0]);
            // The parent reads only some of the signs: one it has no room for is dropped.
            ::fcntl(ends[1], F_SETFL, O_NONBLOCK);
            if (!prepare()) {
                return 2;
            }
            for (int n = 0;; ++n) {
                (void)!::write(ends[1], "s", 1);
                save(n);
            }
        });
        ::close(ends[1]);
        signs_ = ends[0];
    }
    ~Saver() {
        Kill();
        if (signs_ >= 0) {
            ::close(signs_);
        }
    }
    Saver(const Saver&) = delete;
    Saver& operator=(const Saver&) = delete;

    // Waits until `count` more saves have started; false when the saver ended instead.
    bool AwaitSaves(int count) {
        char sign = 0;
        for (int seen = 0; seen < count; ++seen) {
            ssize_t read = -1;
            do {
                read = ::read(signs_, &sign, 1);
            } while (read < 0 && errno == EINTR);
            if (read != 1) {
                return false;
            }
        }
        return true;
    }

    // Kills it at a random moment of the saves that follow: as long after a save starts as a
    // random share of the time two saves take it here and now.
    void KillWhileSaving(std::mt19937& random) {
        if (!AwaitSaves(1)) {
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        if (!AwaitSaves(2)) {
            return;
        }
        const auto twoSaves = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - start);
        std::uniform_int_distribution<std::int64_t> delay(0, twoSaves.count());
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        Kill();
    }

    void Kill() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

    bool Started() const { return pid_ > 0 && signs_ >= 0; }

  private:
    pid_t pid_ = -1;
    int signs_ = -1;
};

struct Change {
    std::string what;
    std::function<void(const std::string& folder, const std::string& path)> make;
    // The file after the exit save; empty when the save must fail and leave what is there.
    std::string expected;
    int reason = 0;  // why it fails, as an errno value
};

TEST(ScoreFileFaults, TheExitSaveWritesTheGamesTableIntoWhateverIsThereNow) {
    const std::string startFile = "[1]\nname=Anna\nrek=42\n; hand-made\n";
    HighScoreTable game;
    {
        TempFolder temp;
        WriteBytes(temp / "start.ini", startFile);
        ReadScoreFile(temp / "start.ini", game);
    }
    game.playerName = "Bob";
    game.EnterResult(7);
    game.topNames[WorkingSlot] = game.playerName;
    const std::string fresh = NewFileText(game);
    const std::string otherCopys = "; another copy's\n[1]\nname=Cy\nrek=99\n[extra]\nkey=kept\n";

    const std::vector<Change> changes = {
        {"nothing changes", [](auto&, auto&) {},
         "[1]\nname=Anna\nrek=42\n; hand-made\n" + NewFileText(game, 2)},
        {"the file is deleted", [](auto&, auto& path) { fs::remove(path); }, fresh},
        {"the folder is deleted", [](auto& folder, auto&) { fs::remove_all(folder); }, fresh},
        {"the file is emptied", [](auto&, auto& path) { WriteBytes(path, ""); }, fresh},
        {"the file is replaced by another copy's",
         [&](auto&, auto& path) { WriteBytes(path, otherCopys); },
         "; another copy's\n[1]\nname=Anna\nrek=42\n[extra]\nkey=kept\n" + NewFileText(game, 2)},
        {"the file is replaced by a folder",
         [](auto&, auto& path) {
             fs::remove(path);
             fs::create_directory(path);
             WriteBytes(path + "/inside", "kept");
         },
         "", EISDIR},
        {"the folder is replaced by a file",
         [](auto& folder, auto&) {
             fs::remove_all(folder);
             WriteBytes(folder, "kept");
         },
         "", ENOTDIR},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        TempFolder temp;
        const std::string folder = temp / "glimmertail";
        const std::string path = folder + "/tapervine.ini";
        fs::create_directory(folder);
        WriteBytes(path, startFile);
        HighScoreTable atStart;
        ReadScoreFile(path, atStart);
        ASSERT_EQ(atStart.topNames[1], "Anna");

        change.make(folder, path);
        HighScoreTable atExit = game;
        std::string error;
        try {
            WriteScoreFile(path, atExit);
        } catch (const IniWriteError& e) {
            error = e.what();
        }

        if (change.expected.empty()) {
            EXPECT_EQ(error, "Unable to write to " + path + "\n" + std::strerror(change.reason));
            EXPECT_EQ(ReadBytes(fs::is_directory(path) ? path + "/inside" : folder), "kept");
        } else {
            EXPECT_EQ(error, "");
            EXPECT_EQ(ReadBytes(path), change.expected);
            HighScoreTable readBack;
            ReadScoreFile(path, readBack);
            EXPECT_EQ(readBack.topNames, game.topNames);
            EXPECT_EQ(readBack.topScores, game.topScores);
            EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"tapervine.ini"});
        }
    }
}

TEST(ScoreFileFaults, ASaveKilledAtAnyMomentLeavesTheOldTableOrTheNewAndNoPileOfLeftovers) {
    TempFolder temp;
    const std::string path = temp / "tapervine.ini";
    const HighScoreTable shortNames = TableOf("Anna", 3);
    const HighScoreTable longNames = TableOf("Bartholomew", 40);
    const std::string longText = SavedText(path, longNames);
    const std::string shortText = SavedText(path, shortNames);
    ASSERT_NE(shortText, longText);

    std::mt19937 random(20240611);
    int leftoversSeen = 0;
    for (int round = 1; round <= 200; ++round) {
        Saver saver(
            [&](int save) { WriteScoreFile(path, save % 2 == 0 ? longNames : shortNames); });
        ASSERT_TRUE(saver.Started());
        saver.KillWhileSaving(random);

        const std::string text = ReadBytes(path);
        ASSERT_TRUE(text == shortText || text == longText) << "round " << round << ":\n" << text;
        // A save clears what the one before it left, so at most one killed save's file is there.
        const std::vector<std::string> files = FilesIn(temp.Path());
        ASSERT_LE(files.size(), 2u) << "round " << round;
        leftoversSeen += static_cast<int>(files.size()) - 1;
    }
    // Some kills must have come in the middle of a save, or this proved nothing.
    EXPECT_GT(leftoversSeen, 0);

    // The next save that writes clears what the last kill left; so does the next start.
    HighScoreTable table = shortNames;
    table.playerName = "Cy";
    WriteScoreFile(path, table);
    EXPECT_EQ(FilesIn(temp.Path()), std::vector<std::string>{"tapervine.ini"});
}

TEST(ScoreFileFaults, TwoCopiesSavingAtOnceLeaveOneWholeTableAndTheLastSaveWins) {
    TempFolder temp;
    const std::string path = temp / "tapervine.ini";
    const HighScoreTable first = TableOf("Anna", 3);
    const HighScoreTable second = TableOf("Bartholomew", 40);
    const std::string secondText = SavedText(path, second);
    const std::string firstText = SavedText(path, first);

    // Each copy saves its table over and over, saying when it has begun, until the pipe it is
    // given closes; a save that fails ends the copy with an error.
    int started[2];
    int stop[2];
    ASSERT_EQ(::pipe(started), 0);
    ASSERT_EQ(::pipe(stop), 0);
    auto copySaving = [&](const HighScoreTable& table) {
        return InChild([&] {
            ::close(started[0]);
            ::close(stop[1]);
            ::fcntl(stop[0], F_SETFL, O_NONBLOCK);
            char sign = 0;
            for (int save = 0; ::read(stop[0], &sign, 1) < 0; ++save) {
                WriteScoreFile(path, table);
                if (save == 0) {
                    (void)!::write(started[1], "s", 1);
                }
            }
            return 0;
        });
    };
    const pid_t one = copySaving(first);
    const pid_t other = copySaving(second);
    ::close(started[1]);
    ::close(stop[0]);
    ASSERT_GT(one, 0);
    ASSERT_GT(other, 0);
    char signs[2] = {};
    ASSERT_EQ(::read(started[0], &signs[0], 1), 1);
    ASSERT_EQ(::read(started[0], &signs[1], 1), 1);
    ::close(started[0]);
    // Both are saving now, and go on until told to stop: every read falls among their saves.
    for (int read = 0; read < 300; ++read) {
        const std::string text = ReadBytes(path);
        ASSERT_TRUE(text == firstText || text == secondText) << text;
    }
    ::close(stop[1]);
    for (const pid_t copy : {one, other}) {
        int status = -1;
        ASSERT_EQ(::waitpid(copy, &status, 0), copy);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    // Then the first copy closes last: its table is the one kept.
    HighScoreTable last = first;
    WriteScoreFile(path, last);
    EXPECT_EQ(ReadBytes(path), firstText);
    EXPECT_EQ(FilesIn(temp.Path()), std::vector<std::string>{"tapervine.ini"});
}

TEST(ScoreFileFaults, AStartClearsLeftoversOfDeadSavesThoughItWritesNothing) {
    TempFolder temp;
    const std::string path = temp / "tapervine.ini";
    const std::string text = SavedText(path, TableOf("Anna", 3));
    WriteBytes(temp / ".tapervine.ini.tmp-4000000-0", text.substr(0, 20));
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);

    ScoreKeeper keeper(path);
    keeper.Save();  // nothing new: the file is not written
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(ReadBytes(path), text);
    EXPECT_EQ(FilesIn(temp.Path()),
              (std::vector<std::string>{"tapervine.ini", "tapervine.ini.lock"}));
}

TEST(ScoreFileFaults, ASaveClearsLeftoversOfDeadSavesButNotASaveInProgress) {
    TempFolder temp;
    const std::string path = temp / "tapervine.ini";
    WriteBytes(temp / ".tapervine.ini.tmp-4000000-0", "[1]\nname=half");
    WriteBytes(temp / ".tapervine.ini.tmp-4000000-1", "");
    WriteBytes(temp / "notes.txt", "mine");
    WriteBytes(temp / ".other.ini.tmp-4000000-0", "not ours");
    // Another copy of the game is writing this one right now: it holds the lock.
    const std::string inProgress = temp / ".tapervine.ini.tmp-4000001-0";
    WriteBytes(inProgress, "[1]\nname=Cy");
    const int writer = ::open(inProgress.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::flock(writer, LOCK_EX), 0);

    HighScoreTable table = TableOf("Anna", 3);
    WriteScoreFile(path, table);
    ::close(writer);

    EXPECT_EQ(FilesIn(temp.Path()),
              (std::vector<std::string>{".other.ini.tmp-4000000-0", ".tapervine.ini.tmp-4000001-0",
                                        "notes.txt", "tapervine.ini"}));
}

// The user a save runs as when the test runs as root, which no permission check would stop.
constexpr uid_t SomeoneElse = 65534;  // nobody

// Drops this process's rights to SomeoneElse's when it has root's; false when that fails.
bool DropRootRights() {
    return ::geteuid() != 0 || (::setgroups(0, nullptr) == 0 && ::setgid(SomeoneElse) == 0 &&
                                ::setuid(SomeoneElse) == 0);
}

// What saves in place have left in the recovery folder.
std::vector<std::string> RecoveryRecords() {
    const fs::path folder = SaveRecoveryFolder();
    return fs::exists(folder) ? FilesIn(folder) : std::vector<std::string>{};
}

// A folder managed by someone else, holding the score file: the saver may reach and read it,
// and write the file, but not add to the folder. Under root, the saver runs as SomeoneElse and
// owns the file, or not, as asked.
// The saver keeps its recovery records in a state folder of the test's own, open to it.
struct ManagedFolder {
    TempFolder temp;
    std::string folder = temp / "shared";
    std::string path = folder + "/tapervine.ini";
    testing::ScopedEnvironment environment;

    // Fills the file with the text; true when set up.
    bool Prepare(const std::string& text, bool saverOwnsTheFile = true) {
        fs::permissions(temp.Path(), fs::perms(0755));
        fs::create_directory(temp / "state");
        fs::permissions(temp / "state", fs::perms::all);
        environment.Set("XDG_STATE_HOME", temp / "state");
        fs::create_directory(folder);
        WriteBytes(path, text);
        if (::geteuid() == 0 && saverOwnsTheFile &&
            ::chown(path.c_str(), SomeoneElse, SomeoneElse) != 0) {
            return false;
        }
        fs::permissions(folder, fs::perms(0555));
        return true;
    }
    ~ManagedFolder() { fs::permissions(folder, fs::perms(0755)); }
};

// Lets files grow no larger than so many bytes while the work runs, as a disk fills. A write past
// it fails, or, when the signal that comes with it is not ignored, ends the process there.
void LimitFileSize(rlim_t bytes, bool killed) {
    if (killed) {
        const rlimit noCoreFile{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCoreFile);
    }
    rlimit room{};
    ::getrlimit(RLIMIT_FSIZE, &room);
    room.rlim_cur = std::min(room.rlim_cur, bytes);
    ::setrlimit(RLIMIT_FSIZE, &room);
    ::signal(SIGXFSZ, killed ? SIG_DFL : SIG_IGN);
}

struct InPlaceCase {
    std::string what;
    bool saverOwnsTheFile;        // else the file is root's, which only root's test can arrange
    rlim_t roomBeyondTheOldFile;  // bytes a file may grow past the old file's size while saving
    bool saved;
    // What the failure says after naming the file, given the recovery folder.
    std::function<std::string(const std::string& recoveryFolder)> reason;
};

TEST(ScoreFileFaults, AFileInAFolderThatRefusesNewFilesIsWrittenInPlaceOrLeftWhole) {
    const HighScoreTable before = TableOf("Anna", 3);
    const HighScoreTable after = TableOf("Bartholomew", 40);
    std::string oldText;
    std::string newText;
    {
        TempFolder scratch;
        oldText = SavedText(scratch / "tapervine.ini", before);
        newText = SavedText(scratch / "tapervine.ini", after);
    }
    // Room for the copy of the old file that goes first, with its few lines of heading, but not
    // for the new file.
    const rlim_t roomForTheOldCopy = 300;
    ASSERT_LT(oldText.size() + roomForTheOldCopy, newText.size());
    const bool root = ::geteuid() == 0;
    const auto because = [](int error) {
        return [error](const std::string&) { return std::string(std::strerror(error)); };
    };
    const std::vector<InPlaceCase> cases = {
        {"the file can be written", true, RLIM_INFINITY, true, nullptr},
        {"the file cannot be written either", false, RLIM_INFINITY, false, because(EACCES)},
        // Nor can the copy of the old table go beside the file, in the folder that refuses it.
        {"the disk is full", true, 0, false,
         [](const std::string& recoveryFolder) {
             return "No recovery copy could be kept in " + recoveryFolder + ": " +
                    std::strerror(EFBIG);
         }},
        {"the disk fills during the write", true, roomForTheOldCopy, false, because(EFBIG)},
    };
    for (const InPlaceCase& c : cases) {
        if (!c.saverOwnsTheFile && !root) {
            continue;
        }
        SCOPED_TRACE(c.what);
        ManagedFolder managed;
        ASSERT_TRUE(managed.Prepare(oldText, c.saverOwnsTheFile));
        struct stat old {};
        ASSERT_EQ(::stat(managed.path.c_str(), &old), 0);

        const pid_t saver = InChild([&] {
            if (!DropRootRights()) {
                return 2;
            }
            if (c.roomBeyondTheOldFile != RLIM_INFINITY) {
                LimitFileSize(oldText.size() + c.roomBeyondTheOldFile, false);
            }
            HighScoreTable table = after;
            try {
                WriteScoreFile(managed.path, table);
            } catch (const IniWriteError& error) {
                const std::string expected = "Unable to write to " + managed.path + "\n" +
                                             c.reason(managed.temp / "state/glimmertail");
                if (error.what() == expected) {
                    return 3;
                }
                std::fprintf(stderr, "said: %s\n", error.what());
                return 4;
            }
            return 0;
        });
        ASSERT_GT(saver, 0);
        int status = 0;
        ASSERT_EQ(::waitpid(saver, &status, 0), saver);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.saved ? 0 : 3);

        struct stat now {};
        ASSERT_EQ(::stat(managed.path.c_str(), &now), 0);
        EXPECT_EQ(now.st_ino, old.st_ino);
        EXPECT_EQ(now.st_uid, old.st_uid);
        EXPECT_EQ(now.st_mode, old.st_mode);
        // Never less than the old table or the new.
        EXPECT_EQ(ReadBytes(managed.path), c.saved ? newText : oldText);
        EXPECT_EQ(FilesIn(managed.folder), std::vector<std::string>{"tapervine.ini"});
        EXPECT_EQ(RecoveryRecords(), std::vector<std::string>{});
    }
}

struct NextStartCase {
    std::string what;
    // What happens to the file between the killed save and the next start.
    std::function<void(const std::string& path)> meanwhile;
    // What the next start finds; empty for no file.
    std::function<std::string(const std::string& oldText)> expected;
};

TEST(ScoreFileFaults, ASaveInPlaceKilledPartWayIsUndoneAtTheNextStart) {
    const HighScoreTable before = TableOf("Anna", 3);
    const HighScoreTable after = TableOf("Bartholomew", 40);
    const std::string playersOwn = "[1]\nname=Restored\nrek=77\n";
    const std::vector<NextStartCase> cases = {
        {"nothing", [](auto&) {}, [](const std::string& old) { return old; }},
        {"the player puts a backup in its place",
         [&](const std::string& path) {
             fs::permissions(fs::path(path).parent_path(), fs::perms(0755));
             WriteBytes(path + ".backup", playersOwn);
             fs::rename(path + ".backup", path);
         },
         [&](const std::string&) { return playersOwn; }},
        {"the player deletes it",
         [](const std::string& path) {
             fs::permissions(fs::path(path).parent_path(), fs::perms(0755));
             fs::remove(path);
         },
         [](const std::string&) { return std::string(); }},
    };
    for (const NextStartCase& c : cases) {
        SCOPED_TRACE(c.what);
        ManagedFolder managed;
        TempFolder scratch;
        const std::string oldText = SavedText(scratch / "tapervine.ini", before);
        const std::string newText = SavedText(scratch / "tapervine.ini", after);
        ASSERT_TRUE(managed.Prepare(oldText));

        // The saver is killed part way through writing the new table, once the old one is kept.
        const rlim_t cut = oldText.size() + 300;
        ASSERT_LT(cut, newText.size());
        const pid_t saver = InChild([&] {
            if (!DropRootRights()) {
                return 2;
            }
            LimitFileSize(cut, true);
            HighScoreTable table = after;
            WriteScoreFile(managed.path, table);
            return 0;
        });
        ASSERT_GT(saver, 0);
        int status = 0;
        ASSERT_EQ(::waitpid(saver, &status, 0), saver);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ);
        ASSERT_EQ(ReadBytes(managed.path), newText.substr(0, cut)) << "cut short";
        ASSERT_EQ(RecoveryRecords().size(), 1u);

        c.meanwhile(managed.path);
        const ScoreKeeper next(managed.path);
        const std::string expected = c.expected(oldText);
        if (expected.empty()) {
            EXPECT_FALSE(fs::exists(managed.path));
        } else {
            EXPECT_EQ(ReadBytes(managed.path), expected);
        }
        EXPECT_EQ(RecoveryRecords(), std::vector<std::string>{});
    }
}

TEST(ScoreFileFaults, ASaveInPlaceKilledAtAnyMomentLeavesTheOldTableOrTheNewOnceStartedAgain) {
    // Long lines kept by every save give each one more to write.
    const std::string notes = "; " + std::string(256 * 1024, 'n') + "\n";
    const HighScoreTable shortNames = TableOf("Anna", 3);
    const HighScoreTable longNames = TableOf("Bartholomew", 40);
    std::string shortText;
    std::string longText;
    {
        TempFolder scratch;
        WriteBytes(scratch / "tapervine.ini", notes);
        longText = SavedText(scratch / "tapervine.ini", longNames);
        shortText = SavedText(scratch / "tapervine.ini", shortNames);
    }
    ManagedFolder managed;
    ASSERT_TRUE(managed.Prepare(shortText));

    std::mt19937 random(20240612);
    int caughtMidway = 0;
    for (int round = 1; round <= 60; ++round) {
        // The saver saves one table, then the other, over and over, until it is killed.
        Saver saver(
            [&](int save) { WriteScoreFile(managed.path, save % 2 == 0 ? longNames : shortNames); },
            DropRootRights);
        ASSERT_TRUE(saver.Started());
        saver.KillWhileSaving(random);

        caughtMidway += RecoveryRecords().empty() ? 0 : 1;
        // The next start puts right what the kill left.
        const ScoreKeeper next(managed.path);
        const std::string text = ReadBytes(managed.path);
        ASSERT_TRUE(text == shortText || text == longText)
            << "round " << round << ": " << text.size() << " bytes";
        ASSERT_EQ(RecoveryRecords(), std::vector<std::string>{}) << "round " << round;
    }
    // Some kills must have come while a save was under way, or this proved nothing.
    EXPECT_GT(caughtMidway, 0);
}

TEST(ScoreFileFaults, AHardLinkedFileIsWrittenInPlaceSoThatEveryNameSeesTheNewTable) {
    TempFolder temp;
    const std::string path = temp / "tapervine.ini";
    const std::string backup = temp / "backup/tapervine.ini";
    HighScoreTable table = TableOf("Anna", 3);
    WriteScoreFile(path, table);
    fs::create_directory(temp / "backup");
    fs::create_hard_link(path, backup);

    table = TableOf("Bartholomew", 40);
    WriteScoreFile(path, table);
    const std::string newText = ReadBytes(path);
    HighScoreTable readBack;
    ReadScoreFile(path, readBack);
    EXPECT_EQ(readBack.topScores, table.topScores);
    EXPECT_EQ(readBack.topNames[1], table.topNames[1]);
    EXPECT_EQ(ReadBytes(backup), newText);
    EXPECT_EQ(fs::hard_link_count(path), 2u);
    EXPECT_TRUE(fs::equivalent(path, backup));
    EXPECT_EQ(FilesIn(temp.Path()), (std::vector<std::string>{"backup", "tapervine.ini"}));
    EXPECT_EQ(RecoveryRecords(), std::vector<std::string>{});
}

struct UnusableRecoveryCase {
    std::string what;
    // Spoils the places a copy of the old table may go, in the test's folder.
    std::function<void(const TempFolder& temp, testing::ScopedEnvironment& environment)> spoil;
    // What the player is told, given the score file and the recovery folder; empty when the
    // file is written in place, links and all, as usual.
    std::function<std::string(const std::string& path, const std::string& recoveryFolder)> notice;
};

TEST(ScoreFileFaults, AHardLinkedFileWhoseRecoveryFolderCannotBeUsedIsSavedAllTheSame) {
    const auto stateFileAt = [](const TempFolder& temp, testing::ScopedEnvironment& environment) {
        WriteBytes(temp / "state", "not a folder");
        environment.Set("XDG_STATE_HOME", temp / "state");
    };
    const std::vector<UnusableRecoveryCase> cases = {
        {"the state folder is a file", stateFileAt, nullptr},
        {"the recovery folder is a file",
         [](const TempFolder& temp, testing::ScopedEnvironment& environment) {
             fs::create_directory(temp / "state");
             WriteBytes(temp / "state/glimmertail", "not a folder");
             environment.Set("XDG_STATE_HOME", temp / "state");
         },
         nullptr},
        {"no copy can go beside the file either",
         [&](const TempFolder& temp, testing::ScopedEnvironment& environment) {
             stateFileAt(temp, environment);
             fs::create_directory(temp / ".tapervine.ini.in-place-save");
         },
         [](const std::string& path, const std::string& recoveryFolder) {
             return "The scores were saved to " + path +
                    " as a file of its own: its other hard links keep the old table.\n"
                    "No recovery copy could be kept in " +
                    recoveryFolder + ": " + std::strerror(ENOTDIR);
         }},
    };
    for (const UnusableRecoveryCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        testing::ScopedEnvironment environment;
        const std::string path = temp / "tapervine.ini";
        const std::string backup = temp / "backup.ini";
        HighScoreTable table = TableOf("Anna", 3);
        WriteScoreFile(path, table);
        const std::string oldText = ReadBytes(path);
        fs::create_hard_link(path, backup);
        c.spoil(temp, environment);
        const std::vector<std::string> filesBefore = FilesIn(temp.Path());

        table = TableOf("Bartholomew", 40);
        std::optional<std::string> notice;
        ASSERT_NO_THROW(notice = WriteScoreFile(path, table));
        HighScoreTable readBack;
        ReadScoreFile(path, readBack);
        EXPECT_EQ(readBack.topNames[1], table.topNames[1]);
        EXPECT_EQ(readBack.topScores, table.topScores);
        if (c.notice) {
            EXPECT_EQ(notice, c.notice(path, temp / "state/glimmertail"));
            EXPECT_EQ(ReadBytes(backup), oldText);
            EXPECT_EQ(fs::hard_link_count(path), 1u);
        } else {
            EXPECT_EQ(notice, std::nullopt);
            EXPECT_EQ(ReadBytes(backup), ReadBytes(path));
            EXPECT_TRUE(fs::equivalent(path, backup));
        }
        // A copy kept beside the file goes once the new table is whole.
        EXPECT_EQ(FilesIn(temp.Path()), filesBefore);
    }
}

TEST(ScoreFileFaults, AHardLinkedFileWhoseStateFolderIsNotThePlayersKeepsItsCopyBesideIt) {
    TempFolder temp;
    testing::ScopedEnvironment environment;
    fs::permissions(temp.Path(), fs::perms(0755));
    const std::string folder = temp / "home";
    const std::string path = folder + "/tapervine.ini";
    const std::string backup = folder + "/backup.ini";
    fs::create_directory(folder);
    const std::string oldText = SavedText(path, TableOf("Anna", 3));
    fs::create_hard_link(path, backup);
    // The player's own folder and file; a state folder no one but root may add to.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(folder.c_str(), SomeoneElse, SomeoneElse), 0);
        ASSERT_EQ(::chown(path.c_str(), SomeoneElse, SomeoneElse), 0);
    }
    fs::create_directory(temp / "state");
    fs::permissions(temp / "state", fs::perms(0555));
    environment.Set("XDG_STATE_HOME", temp / "state");

    const HighScoreTable after = TableOf("Bartholomew", 40);
    const pid_t saver = InChild([&] {
        if (!DropRootRights()) {
            return 2;
        }
        return WriteScoreFile(path, after) ? 3 : 0;
    });
    ASSERT_GT(saver, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(saver, &status, 0), saver);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "saved, with nothing to tell";

    const std::string newText = ReadBytes(path);
    EXPECT_NE(newText, oldText);
    EXPECT_EQ(ReadBytes(backup), newText);
    EXPECT_TRUE(fs::equivalent(path, backup));
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"backup.ini", "tapervine.ini"}));
    EXPECT_TRUE(fs::is_empty(temp / "state"));
}

}  // namespace
}  // namespace glimmertail
