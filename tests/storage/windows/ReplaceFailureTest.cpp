// A save whose replace fails the ways Windows documents for a new file that something (a virus
// scanner, the search indexer, a sync client) still holds: the table is never lost, and what a
// failed save left is put right at the next start.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "storage/IniWriteError.h"
#include "storage/SaveFile.h"
#include "storage/WholeFile.h"
#include "storage/windows/FileMoves.h"
#include "tests/support/TempFolder.h"

namespace glimmertail {
namespace {

namespace fs = std::filesystem;
using testing::FileSystemPath;
using testing::TempFolder;

const std::string OldBytes = "[1]\r\nname=Anna\r\nrek=42\r\n";
const std::string NewBytes = "[1]\r\nname=Bob\r\nrek=43\r\n[2]\r\nname=Anna\r\nrek=42\r\n";
const std::string Missing = "(missing)";
constexpr int Always = -1;

bool IsTemporaryName(const std::wstring& name) {
    return name.starts_with(L".tapervine.ini.tmp-");
}

// Whether a countdown of failures still has one to give; Always never runs out.
bool TakeOne(int& failures) {
    if (failures == 0) {
        return false;
    }
    if (failures > 0) {
        --failures;
    }
    return true;
}

// The replace and the move as Windows does them while the save's new file is held by someone else.
struct HeldNewFile {
    DWORD replaceError = ERROR_UNABLE_TO_MOVE_REPLACEMENT_2;
    int replaceFailures = Always;
    int newFileMoveFailures = Always;  // moves of the new file, refused as held
    int otherMoveFailures = 0;         // moves of anything else (the old file back), refused too

    FileMoves Moves() {
        return {
            [this](const std::wstring& replaced, const std::wstring& replacement,
                   const std::wstring& backup, DWORD flags) -> BOOL {
                if (!TakeOne(replaceFailures)) {
                    return SystemFileMoves().replace(replaced, replacement, backup, flags);
                }
                if (replaceError == ERROR_UNABLE_TO_MOVE_REPLACEMENT && backup.empty()) {
                    // "the replaced file no longer exists"
                    ::DeleteFileW(replaced.c_str());
                } else if (replaceError == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
                    // The replaced file goes to the backup name, or to one nothing looks for.
                    const std::wstring aside = backup.empty() ? replaced + L".~replaced" : backup;
                    ::MoveFileExW(replaced.c_str(), aside.c_str(), MOVEFILE_REPLACE_EXISTING);
                }
                ::SetLastError(replaceError);
                return FALSE;
            },
            [this](const std::wstring& from, const std::wstring& to, DWORD flags) -> BOOL {
                const bool newFile = IsTemporaryName(fs::path(from).filename().wstring());
                if (TakeOne(newFile ? newFileMoveFailures : otherMoveFailures)) {
                    ::SetLastError(ERROR_SHARING_VIOLATION);
                    return FALSE;
                }
                return SystemFileMoves().move(from, to, flags);
            },
        };
    }
};

std::vector<std::wstring> NamesIn(const fs::path& folder) {
    std::vector<std::wstring> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().wstring());
    }
    return names;
}

// What a later run finds: the files a failed save left were written before it started.
void LaterRun(const fs::path& folder) {
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER earlier{};
    earlier.LowPart = now.dwLowDateTime;
    earlier.HighPart = now.dwHighDateTime;
    earlier.QuadPart -= 3600ULL * 10'000'000ULL;
    const FILETIME anHourAgo{earlier.LowPart, earlier.HighPart};
    for (const std::wstring& name : NamesIn(folder)) {
        HANDLE file = ::CreateFileW((folder / name).c_str(), FILE_WRITE_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        ::SetFileTime(file, &anHourAgo, &anHourAgo, &anHourAgo);
        ::CloseHandle(file);
    }
}

std::string Contents(const fs::path& file) {
    std::string bytes;
    return ReadWholeFile(testing::PathText(file), bytes) == ReadOutcome::Read ? bytes : "(missing)";
}

struct ReplaceCase {
    const char* what;
    bool fileThere;
    HeldNewFile held;
    bool saves;
    // What a later save of the same run finds: its own whole new file holds results the run
    // still has to save, and putting it in place would enter them twice.
    const std::string* afterFinishingInThisRun;
    const std::string* afterNextStart;
};

TEST(ReplaceFailure, TheTableIsNeverLostAndTheNextStartPutsItBack) {
    const std::vector<ReplaceCase> cases = {
        {"1176: the replace cannot rename the new file, and the move cannot either",
         true,
         {ERROR_UNABLE_TO_MOVE_REPLACEMENT, Always, Always, 0},
         false,
         &OldBytes,
         &OldBytes},
        {"1177: the old file went aside and the new one stays held; the old one goes back",
         true,
         {ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, Always, Always, 0},
         false,
         &OldBytes,
         &OldBytes},
        {"1177 while every move is refused: the old file goes back once the system lets it",
         true,
         {ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, Always, Always, Always},
         false,
         &OldBytes,
         &OldBytes},
        {"1177 once, and the new file is let go after a few tries",
         true,
         {ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, 1, 2, 0},
         true,
         &NewBytes,
         &NewBytes},
        {"a first save whose new file stays held: the next start puts it in place",
         false,
         {ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, Always, Always, Always},
         false,
         &Missing,
         &NewBytes},
    };
    for (ReplaceCase c : cases) {
        SCOPED_TRACE(c.what);
        const TempFolder temp;
        const fs::path folder = temp.Path() / "game";
        fs::create_directory(folder);
        const fs::path file = folder / "tapervine.ini";
        const std::string path = testing::PathText(file);
        if (c.fileThere) {
            testing::WriteBytes(path, OldBytes);
        }

        bool saved = true;
        try {
            SaveFileWith(path, NewBytes, c.held.Moves());
        } catch (const IniWriteError& error) {
            saved = false;
            // The first line names the file; the system's reason follows on a second.
            const std::string message = error.what();
            const std::string firstLine = "Unable to write to " + path + "\n";
            EXPECT_EQ(message.substr(0, firstLine.size()), firstLine);
            EXPECT_GT(message.size(), firstLine.size());
        }
        EXPECT_EQ(saved, c.saves);
        // A failed save leaves the old file as it was, or, where the system would not let it
        // back, never takes away the copies the next start needs.
        const std::string now = Contents(file);
        EXPECT_TRUE(now == (c.saves ? NewBytes : OldBytes) || (now == Missing && !c.saves)) << now;

        EXPECT_TRUE(FinishInterruptedSave(path));
        EXPECT_EQ(Contents(file), *c.afterFinishingInThisRun);

        LaterRun(folder);
        EXPECT_TRUE(FinishInterruptedSave(path));
        EXPECT_EQ(Contents(file), *c.afterNextStart);
        for (const std::wstring& name : NamesIn(folder)) {
            EXPECT_TRUE(name == L"tapervine.ini" || IsTemporaryName(name))
                << fs::path(name).string() << " is left beside the file";
        }
    }
}

}  // namespace
}  // namespace glimmertail
