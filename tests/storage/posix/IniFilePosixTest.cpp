// Saving on POSIX: modes and the umask, pipes and devices, and chains of symbolic links.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "storage/IniFile.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WriteFailure.h"

namespace glimmertail {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;
using testing::WriteFailureMessage;
using testing::WriteFailureText;

// Gives the permission bits of what the path names, with setuid, setgid and sticky kept and the
// file-type bits dropped, so a regular file set to 0640 reads back as 0640. stat follows links,
// and when it fails the test is marked failed and the zeroed status yields 0.
mode_t ModeOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

// Sets the process umask for one test and puts the old one back.
class ScopedUmask {
  public:
    // Keeps the mask that umask hands back and restores it in the destructor, so the process-wide
    // mask is put back even when an expectation inside the test fails.
    explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(old_); }

  private:
    mode_t old_;
};

// Both folders the save makes on the way to its file, the outer and the inner, are expected to be
// 0700, open to their owner alone.
TEST(IniFile, NewFoldersArePrivate) {
    TempFolder temp;
    const std::string path = temp / "a/b/scores.ini";
    IniFile file(path);
    file.WriteString("1", "name", "Anna");
    file.UpdateFile();
    EXPECT_EQ(ModeOf(temp / "a"), 0700u);
    EXPECT_EQ(ModeOf(temp / "a/b"), 0700u);
}

// With no writer on the FIFO, a blocking read would never return; the default "-" coming back
// shows it was not read as a file, and the FIFO still standing afterwards shows the save did not
// put a regular file in its place.
TEST(IniFile, APipeAtThePathNeitherHangsTheReadNorIsReplaced) {
    TempFolder temp;
    const std::string path = temp / "scores.ini";
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    IniFile file(path);
    EXPECT_EQ(file.ReadString("1", "name", "-"), "-");
    file.WriteString("1", "name", "Anna");
    EXPECT_EQ(WriteFailureMessage([&] { file.UpdateFile(); }),
              "Unable to write to " + path + "\nIt is not a regular file.");
    EXPECT_TRUE(fs::is_fifo(path));
}

// A file that already exists keeps its 0640 through a save, while a new one gets 0644 less the
// umask: 022 gives 0644 and 027 gives 0640.
TEST(IniFile, AnExistingFileKeepsItsModeAndANewOneFollowsTheUmask) {
    TempFolder temp;
    const std::string existing = temp / "existing.ini";
    WriteBytes(existing, "[1]\nname=a\n");
    fs::permissions(existing, fs::perms(0640));
    IniFile file(existing);
    file.WriteString("1", "name", "b");
    file.UpdateFile();
    EXPECT_EQ(ModeOf(existing), 0640u);

    for (const mode_t mask : {mode_t{022}, mode_t{027}}) {
        const ScopedUmask umask(mask);
        // std::to_string writes the mask in decimal, so 022 names the file new-18.ini and 027
        // names it new-23.ini, and each mask gets a fresh file.
        const std::string path = temp / ("new-" + std::to_string(mask) + ".ini");
        IniFile created(path);
        created.WriteString("1", "name", "a");
        created.UpdateFile();
        EXPECT_EQ(ModeOf(path), 0644u & ~mask) << "umask " << mask;
    }
}

// Pads the mode to four octal digits, so 0700 becomes "0700" and 0640 "0640", matching the
// literals the expected snapshots are written with.
std::string Octal(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode));
    return text;
}

// Everything under a folder, links not followed: each path with what it is, its mode and what it
// holds. Comparing two shows any change, and any file left behind.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    // Keys are paths relative to the root, and std::map keeps them sorted, so a failed comparison
    // shows exactly which entries differ.
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const fs::path& path = entry.path();
        std::string& description = entries[path.lexically_relative(root).string()];
        // symlink_status does not follow links, so a dangling or looping link is recorded by the
        // text it holds and never makes the walk fail.
        const fs::file_status status = entry.symlink_status();
        if (fs::is_symlink(status)) {
            description = "link to " + fs::read_symlink(path).string();
        } else if (fs::is_regular_file(status)) {
            description = "file " + Octal(ModeOf(path)) + ": " + ReadBytes(path);
        } else if (fs::is_directory(status)) {
            description = "folder " + Octal(ModeOf(path));
        } else {
            description = "something else";
        }
    }
    return entries;
}

// Each case lays out temp/config/tapervine.ini, the path the game is given, as players do.
struct Layout {
    const char* what;
    std::function<void(const TempFolder&)> make;
    // The path is relative to the temp folder, and it is also the key of the entry the save is
    // expected to change in the snapshot.
    std::string fileAtTheEnd;  // where the file finally lives, for a layout that can be written
    // Folders, relative to the temp folder, that the save must create on the way; each is expected
    // at 0700.
    std::vector<std::string> newFolders = {};
};

// The link comes first and its target second, the reverse of fs::create_symlink; the target is
// stored as written, so a relative one resolves from the link's own folder.
void Link(const std::string& link, const std::string& to) {
    fs::create_symlink(to, link);
}

// After the save every link in the chain still holds the same text, only the file at the end has
// changed, and no stray file is left anywhere, since the whole tree is compared with the snapshot.
TEST(IniFile, ASymbolicLinkIsWrittenThroughToTheEndOfItsChainAndStays) {
    const std::vector<Layout> layouts = {
        {"a relative link to a dotfiles folder",
         [](const TempFolder& temp) {
             fs::create_directories(temp / "dotfiles");
             WriteBytes(temp / "dotfiles/tapervine.ini", "[1]\nname=old\n; mine\n");
             fs::permissions(temp / "dotfiles/tapervine.ini", fs::perms(0640));
             // Resolved from the config folder, ../dotfiles/tapervine.ini leads to
             // temp/dotfiles/tapervine.ini.
             Link(temp / "config/tapervine.ini", "../dotfiles/tapervine.ini");
         },
         "dotfiles/tapervine.ini"},
        {"an absolute link to a relative link",
         [](const TempFolder& temp) {
             fs::create_directories(temp / "stow");
             fs::create_directories(temp / "real");
             WriteBytes(temp / "real/scores.ini", "[1]\nname=old\n; mine\n");
             Link(temp / "stow/tapervine.ini", "../real/scores.ini");
             // Two hops: the absolute link leads to stow, whose relative link then resolves from
             // stow to real/scores.ini.
             Link(temp / "config/tapervine.ini", temp / "stow/tapervine.ini");
         },
         "real/scores.ini"},
        {"a dangling link into folders not made yet",
         [](const TempFolder& temp) {
             // Neither dotfiles nor dotfiles/glimmertail exists yet, so the save has to make both
             // before it can write.
             Link(temp / "config/tapervine.ini", "../dotfiles/glimmertail/tapervine.ini");
         },
         "dotfiles/glimmertail/tapervine.ini",
         {"dotfiles", "dotfiles/glimmertail"}},
    };
    // With the mask fixed at 022, a newly made file comes out as 0644, which is the literal the
    // expected entry uses.
    const ScopedUmask umask(022);
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.what);
        TempFolder temp;
        fs::create_directory(temp / "config");
        layout.make(temp);
        const std::string path = temp / "config/tapervine.ini";
        const std::string atTheEnd = temp / layout.fileAtTheEnd;
        // A file that already existed keeps its mode and its hand-written "; mine" line; a new one
        // holds only the key that was written, at 0644.
        const bool existed = fs::exists(atTheEnd);
        // Starting from the tree as it stands before the save means every link and every other
        // entry must come through unchanged.
        std::map<std::string, std::string> expected = Snapshot(temp.Path());
        expected[layout.fileAtTheEnd] =
            existed ? "file " + Octal(ModeOf(atTheEnd)) + ": [1]\nname=Anna\n; mine\n"
                    : "file 0644: [1]\nname=Anna\n";
        for (const std::string& folder : layout.newFolders) {
            expected[folder] = "folder 0700";
        }

        IniFile file(path);
        file.WriteString("1", "name", "Anna");
        file.UpdateFile();

        EXPECT_EQ(Snapshot(temp.Path()), expected);
        // A fresh IniFile reading through the original path shows that the link still leads to the
        // value just written.
        EXPECT_EQ(IniFile(path).ReadString("1", "name", "-"), "Anna");
    }
}

// Anything but a regular file is refused in the game's own words: the system has none for it.
constexpr int NotRegularFile = -1;

// For a non-regular file this is the game's own wording; otherwise it is the system's words for
// the errno value, built by WriteFailureText.
std::string RefusalText(const std::string& path, int reason) {
    return reason == NotRegularFile ? "Unable to write to " + path + "\nIt is not a regular file."
                                    : WriteFailureText(path, reason, 0);
}

struct Refusal {
    const char* what;
    int reason;  // the errno value the player is shown the words of, or NotRegularFile
    std::function<void(const TempFolder&)> make;
    // Such a case is skipped unless the effective user id is 0, since mknod for a character device
    // generally needs root.
    bool needsRoot = false;
};

// Each layout must fail with its expected message and leave the tree exactly as it was, with no
// replacement, no temporary file and no new folder; the pipe and device cases would hang the test
// if the save blocked on them.
TEST(IniFile, OnlyAWritableRegularFileIsEverReplacedAndNothingHangs) {
    const std::vector<Refusal> refusals = {
        {"a loop of links", ELOOP,
         [](const TempFolder& temp) {
             // The two links point at each other, so following them ends in ELOOP.
             Link(temp / "config/tapervine.ini", "other.ini");
             Link(temp / "config/other.ini", "tapervine.ini");
         }},
        {"a link to itself", ELOOP,
         [](const TempFolder& temp) { Link(temp / "config/tapervine.ini", "tapervine.ini"); }},
        {"a link to a folder", EISDIR,
         [](const TempFolder& temp) {
             fs::create_directory(temp / "folder");
             WriteBytes(temp / "folder/inside", "kept");
             // The file inside the folder is in the snapshot, so the comparison shows the folder
             // and its contents both survive.
             Link(temp / "config/tapervine.ini", "../folder");
         }},
        {"a link to a pipe", NotRegularFile,
         [](const TempFolder& temp) {
             ASSERT_EQ(::mkfifo((temp / "pipe").c_str(), 0644), 0);
             Link(temp / "config/tapervine.ini", "../pipe");
         }},
        {"a link to a device", NotRegularFile,
         [](const TempFolder& temp) {
             // A null device of its own, so that nothing outside the test is at stake.
             ASSERT_EQ(::mknod((temp / "null").c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
             Link(temp / "config/tapervine.ini", "../null");
         },
         true},
        {"a dangling link where a folder cannot be made", ENOTDIR,
         [](const TempFolder& temp) {
             WriteBytes(temp / "plain", "not a folder");
             // The missing folder would have to be made inside a regular file, which fails with
             // ENOTDIR.
             Link(temp / "config/tapervine.ini", "../plain/glimmertail/tapervine.ini");
         }},
        {"a read-only file", EACCES,
         [](const TempFolder& temp) {
             WriteBytes(temp / "config/tapervine.ini", "[1]\nname=frozen\n");
             fs::permissions(temp / "config/tapervine.ini", fs::perms(0444));
         }},
        {"a file with no permission bits, which root can still read", EACCES,
         [](const TempFolder& temp) {
             WriteBytes(temp / "config/tapervine.ini", "[1]\nname=frozen\n");
             // EACCES is expected even when run as root, for whom the permission bits alone would
             // not stop the file being opened.
             fs::permissions(temp / "config/tapervine.ini", fs::perms(0));
         }},
        {"a link to a read-only file", EACCES,
         [](const TempFolder& temp) {
             fs::create_directory(temp / "dotfiles");
             WriteBytes(temp / "dotfiles/tapervine.ini", "[1]\nname=frozen\n");
             fs::permissions(temp / "dotfiles/tapervine.ini", fs::perms(0400));
             // The link's target is 0400, readable but not writable by its owner, and the link
             // itself must not be replaced by a writable file.
             Link(temp / "config/tapervine.ini", "../dotfiles/tapervine.ini");
         }},
    };
    for (const Refusal& refusal : refusals) {
        if (refusal.needsRoot && ::geteuid() != 0) {
            continue;
        }
        SCOPED_TRACE(refusal.what);
        TempFolder temp;
        fs::create_directory(temp / "config");
        refusal.make(temp);
        const std::string path = temp / "config/tapervine.ini";
        // The snapshot is taken once the layout is in place, so the comparison afterwards sees
        // only what the save did.
        const std::map<std::string, std::string> before = Snapshot(temp.Path());

        IniFile file(path);
        file.WriteString("1", "name", "Anna");
        EXPECT_EQ(WriteFailureMessage([&] { file.UpdateFile(); }),
                  RefusalText(path, refusal.reason));
        EXPECT_EQ(Snapshot(temp.Path()), before);
    }
}

}  // namespace
}  // namespace glimmertail
