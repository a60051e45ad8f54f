// Saving in place on Windows: a file with more than one name keeps them all, and a write in
// place that was cut short is undone at the next start from the copy kept in the local
// application-data folder.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "storage/RecoveryRecord.h"
#include "storage/SaveFile.h"
#include "storage/WholeFile.h"
#include "tests/support/TempFolder.h"

namespace glimmertail {
namespace {

namespace fs = std::filesystem;
using testing::FileSystemPath;
using testing::PathText;
using testing::TempFolder;

// Both use CRLF line ends; OldBytes is 40 bytes and NewBytes 47, so the new contents are longer
// than the old.
const std::string OldBytes = "[1]\r\nname=Anna\r\nrek=42\r\n; kept by hand\r\n";
const std::string NewBytes = "[1]\r\nname=Bob\r\nrek=43\r\n[2]\r\nname=Anna\r\nrek=42\r\n";
const std::string PlayersBytes = "[1]\r\nname=Cleo\r\nrek=7\r\n";

// Any outcome other than Read gives "(missing)", so an absent file never compares equal to real
// contents, empty ones included.
std::string Contents(const fs::path& file) {
    std::string bytes;
    return ReadWholeFile(PathText(file), bytes) == ReadOutcome::Read ? bytes : "(missing)";
}

// The file is opened with no access rights and every share flag, which is enough to read its
// volume serial, file index and link count while other handles are open on it.
BY_HANDLE_FILE_INFORMATION InformationOf(const fs::path& file) {
    BY_HANDLE_FILE_INFORMATION information{};
    HANDLE handle =
        ::CreateFileW(file.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(handle, INVALID_HANDLE_VALUE);
    EXPECT_NE(::GetFileInformationByHandle(handle, &information), 0);
    ::CloseHandle(handle);
    return information;
}

// Where a save in place keeps the file's old contents while it writes.
fs::path RecordOf(const fs::path& file) {
    // The record is named after the file's path text and lives in the recovery folder, outside the
    // temp folder.
    return FileSystemPath(SaveRecoveryFolder()) / RecoveryRecordName(PathText(file));
}

struct Scene {
    TempFolder temp;
    fs::path file = temp.Path() / "tapervine.ini";
    HANDLE recordHeld = INVALID_HANDLE_VALUE;

    // The held handle is closed first, because it was opened without FILE_SHARE_DELETE and would
    // otherwise stop the removal; the record sits in the shared recovery folder, where a later
    // case would find it.
    ~Scene() {
        if (recordHeld != INVALID_HANDLE_VALUE) {
            ::CloseHandle(recordHeld);
        }
        std::error_code ignored;
        fs::remove(RecordOf(file), ignored);
    }

    // What a save in place of NewBytes keeps before it writes.
    std::string Record() const {
        // The device and id are read from the file as it stands now, so this must be called while
        // the old file is in place; a high index of 1 with a low of 2 joins to 0x100000002.
        const BY_HANDLE_FILE_INFORMATION information = InformationOf(file);
        RecoveryRecord record;
        record.target = PathText(file);
        record.device = information.dwVolumeSerialNumber;
        record.fileId =
            (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow;
        record.newSize = NewBytes.size();
        record.newFingerprint = Fingerprint(NewBytes);
        record.oldBytes = OldBytes;
        return EncodeRecoveryRecord(record);
    }
    void LeaveRecord(const std::string& bytes) const {
        // The recovery folder may not exist yet, so it is made before the record is written.
        fs::create_directories(RecordOf(file).parent_path());
        testing::WriteBytes(PathText(RecordOf(file)), bytes);
    }
};

TEST(InPlaceSaveOnWindows, AFileWithTwoNamesIsWrittenInPlaceAndKeepsBoth) {
    Scene scene;
    testing::WriteBytes(PathText(scene.file), OldBytes);
    const fs::path otherName = scene.temp.Path() / "backup-of-scores.ini";
    ASSERT_NE(::CreateHardLinkW(otherName.c_str(), scene.file.c_str(), nullptr), 0);

    SaveFile(PathText(scene.file), NewBytes);

    EXPECT_EQ(Contents(scene.file), NewBytes);
    EXPECT_EQ(Contents(otherName), NewBytes) << "the other name sees the new contents";
    // Two links left show the file was written in place; a new file renamed over the name would
    // have left each name on a file of its own.
    EXPECT_EQ(InformationOf(scene.file).nNumberOfLinks, 2u);
    EXPECT_FALSE(fs::exists(RecordOf(scene.file))) << "a finished save keeps no copy";
}

struct KilledCase {
    const char* what;
    std::function<void(Scene&)> arrange;
    bool finished;
    std::string after;
    bool recordStays;
};

TEST(InPlaceSaveOnWindows, AWriteCutShortIsUndoneAtTheNextStart) {
    const std::vector<KilledCase> cases = {
        {"killed halfway through the new contents",
         [](Scene& scene) {
             testing::WriteBytes(PathText(scene.file), OldBytes);
             scene.LeaveRecord(scene.Record());
             // Only 23 of the 47 new bytes are written, which does not match the record's size, so
             // the old contents go back.
             testing::WriteBytes(PathText(scene.file), NewBytes.substr(0, NewBytes.size() / 2));
         },
         true, OldBytes, false},
        {"killed after the new contents were whole",
         [](Scene& scene) {
             testing::WriteBytes(PathText(scene.file), OldBytes);
             scene.LeaveRecord(scene.Record());
             // Size and fingerprint both match the record, so the new contents stay and the record
             // goes.
             testing::WriteBytes(PathText(scene.file), NewBytes);
         },
         true, NewBytes, false},
        {"killed while the copy was still being kept: the file was not touched yet",
         [](Scene& scene) {
             testing::WriteBytes(PathText(scene.file), OldBytes);
             const std::string record = scene.Record();
             // Cutting 5 bytes from the end of the encoded record leaves it incomplete; the file
             // is left as it is and the record removed.
             scene.LeaveRecord(record.substr(0, record.size() - 5));
         },
         true, OldBytes, false},
        {"a file put in its place since is the player's",
         [](Scene& scene) {
             testing::WriteBytes(PathText(scene.file), OldBytes);
             scene.LeaveRecord(scene.Record());
             // Made while the old one is still there, so that it cannot be given its number.
             testing::WriteBytes(PathText(scene.temp.Path() / "elsewhere.ini"), PlayersBytes);
             // The rename gives the name a file with a different index, so the record no longer
             // matches and the player's contents stay.
             fs::rename(scene.temp.Path() / "elsewhere.ini", scene.file);
         },
         true, PlayersBytes, false},
        {"a save in place still writing is left to finish",
         [](Scene& scene) {
             testing::WriteBytes(PathText(scene.file), OldBytes);
             scene.LeaveRecord(scene.Record());
             testing::WriteBytes(PathText(scene.file), NewBytes.substr(0, 3));
             // A handle with write access that shares only reading stands for a save still
             // writing: recovery returns false and leaves both the file and the record alone.
             scene.recordHeld = ::CreateFileW(RecordOf(scene.file).c_str(), GENERIC_WRITE,
                                              FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
             ASSERT_NE(scene.recordHeld, INVALID_HANDLE_VALUE);
         },
         false, NewBytes.substr(0, 3), true},
    };
    for (const KilledCase& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene;
        c.arrange(scene);
        EXPECT_EQ(FinishInterruptedSave(PathText(scene.file)), c.finished);
        EXPECT_EQ(Contents(scene.file), c.after);
        EXPECT_EQ(fs::exists(RecordOf(scene.file)), c.recordStays);
    }
}

}  // namespace
}  // namespace glimmertail
