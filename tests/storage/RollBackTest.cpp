// Putting right what a save in place cut short left, the same decision on every system: the old
// contents go back unless the file holds the whole new ones; the record goes once the file is
// whole, or when the file it was kept for is gone or replaced; it waits while the file is out of
// reach or cannot be read or written.

#include "storage/RollBack.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace glimmertail {
namespace {

const std::string OldBytes = "[1]\nname=Anna\nrek=42\n";
const std::string NewBytes = "[1]\nname=Bob\nrek=43\n[2]\nname=Anna\nrek=42\n";
constexpr std::uint64_t Device = 7;
constexpr std::uint64_t FileId = 1234;

TEST(RollBack, PutsTheOldContentsBackUnlessTheNewAreWhole) {
    using Found = RecordedFile::Found;
    const RecoveryRecord record{"/home/anna/tapervine.ini", Device,  FileId, NewBytes.size(),
                                Fingerprint(NewBytes),      OldBytes};
    struct Case {
        const char* what;
        RecordedFile file;
        std::string contents;
        bool readable = true;
        bool rewritable = true;
        // What the roll-back did: whether it finished, what the file then held, and whether the
        // record went.
        bool finished = true;
        std::string after;
        bool recordRemoved = true;
    };
    const RecordedFile same{Found::Opened, Device, FileId};
    const std::string cutShort = NewBytes.substr(0, 10);
    const std::string sameLength(NewBytes.size(), 'x');
    const Case cases[] = {
        {.what = "the whole new contents", .file = same, .contents = NewBytes, .after = NewBytes},
        {.what = "the new contents cut short",
         .file = same,
         .contents = cutShort,
         .after = OldBytes},
        {.what = "as long as the new ones, but others",
         .file = same,
         .contents = sameLength,
         .after = OldBytes},
        {.what = "emptied", .file = same, .contents = "", .after = OldBytes},
        {.what = "cut short, and the old cannot be written back",
         .file = same,
         .contents = cutShort,
         .rewritable = false,
         .finished = false,
         .after = cutShort,
         .recordRemoved = false},
        {.what = "not readable",
         .file = same,
         .contents = cutShort,
         .readable = false,
         .finished = false,
         .after = cutShort,
         .recordRemoved = false},
        {.what = "out of reach",
         .file = {Found::OutOfReach},
         .contents = cutShort,
         .finished = false,
         .after = cutShort,
         .recordRemoved = false},
        {.what = "gone", .file = {Found::Missing}, .contents = "", .after = ""},
        // Another file in its place is the player's, whatever it holds.
        {.what = "another file on the same device",
         .file = {Found::Opened, Device, FileId + 1},
         .contents = cutShort,
         .after = cutShort},
        {.what = "a file of that number on another device",
         .file = {Found::Opened, Device + 1, FileId},
         .contents = cutShort,
         .after = cutShort},
    };
    for (const Case& test : cases) {
        std::string contents = test.contents;
        bool recordRemoved = false;
        const bool finished = RollBack(record, test.file,
                                       {[&](std::string& bytes) {
                                            bytes = contents;
                                            return test.readable;
                                        },
                                        [&](std::string_view bytes) {
                                            if (test.rewritable) {
                                                contents = bytes;
                                            }
                                            return test.rewritable;
                                        },
                                        [&] { recordRemoved = true; }});
        EXPECT_EQ(finished, test.finished) << test.what;
        EXPECT_EQ(contents, test.after) << test.what;
        EXPECT_EQ(recordRemoved, test.recordRemoved) << test.what;
    }
}

}  // namespace
}  // namespace glimmertail
