// Where the score file lives on Windows, and the first start after it moved there: the table is
// taken from the place an older version kept it, and the first save moves it over.
#include "scores/WindowsScoreFilePlace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "scores/ScoreKeeper.h"
#include "tests/support/TempFolder.h"

namespace glimmertail {
namespace {

namespace fs = std::filesystem;
using testing::FileSystemPath;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

struct LayoutCase {
    const char* what;
    WindowsFolders folders;
    ScoreFilePlace expected;
};

TEST(WindowsScoreFilePlace, IsTheRoamingFolderFirstThenTheVirtualStoreThenTheWindowsDirectory) {
    const std::vector<LayoutCase> cases = {
        {"the usual folders, a name beyond ASCII",
         {"C:\\Users\\J\xC3\xBCrgen\\AppData\\Roaming", "C:\\Users\\J\xC3\xBCrgen\\AppData\\Local",
          "C:\\Windows"},
         {"C:\\Users\\J\xC3\xBCrgen\\AppData\\Roaming\\Glimmertail\\tapervine.ini",
          {"C:\\Users\\J\xC3\xBCrgen\\AppData\\Local\\VirtualStore\\Windows\\tapervine.ini",
           "C:\\Windows\\tapervine.ini"},
          "C:\\Users\\J\xC3\xBCrgen\\AppData\\Local\\Glimmertail\\unsaved-results.ini"}},
        {"folders given with a final backslash, Windows elsewhere",
         {"D:\\Profiles\\Ann\\", "D:\\Local\\", "D:\\WINNT\\"},
         {"D:\\Profiles\\Ann\\Glimmertail\\tapervine.ini",
          {"D:\\Local\\VirtualStore\\WINNT\\tapervine.ini", "D:\\WINNT\\tapervine.ini"},
          "D:\\Local\\Glimmertail\\unsaved-results.ini"}},
        {"no local folder: the Windows directory alone",
         {"C:\\Roaming", "", "C:\\Windows"},
         {"C:\\Roaming\\Glimmertail\\tapervine.ini", {"C:\\Windows\\tapervine.ini"}, ""}},
        {"no Windows directory: no former place",
         {"C:\\Roaming", "C:\\Local", ""},
         {"C:\\Roaming\\Glimmertail\\tapervine.ini",
          {},
          "C:\\Local\\Glimmertail\\unsaved-results.ini"}},
    };
    for (const LayoutCase& c : cases) {
        const ScoreFilePlace place = WindowsScoreFilePlace(c.folders);
        EXPECT_EQ(place.path, c.expected.path) << c.what;
        EXPECT_EQ(place.formerPaths, c.expected.formerPaths) << c.what;
        // Results waiting for the next start stay on this machine: never in the roaming folder.
        EXPECT_EQ(place.keptResultsPath, c.expected.keptResultsPath) << c.what;
    }
}

// The score file's place in folders of the test's own: the Windows layout itself on Windows, and
// the same folders on other systems.
ScoreFilePlace PlaceIn(const TempFolder& temp) {
#ifdef _WIN32
    return WindowsScoreFilePlace({temp / "Roaming", temp / "Local", temp / "Windows"});
#else
    return {temp / "Roaming/Glimmertail/tapervine.ini",
            {temp / "Local/VirtualStore/Windows/tapervine.ini", temp / "Windows/tapervine.ini"},
            temp / "Local/Glimmertail/unsaved-results.ini"};
#endif
}

void Put(const std::string& path, const std::string& bytes) {
    fs::create_directories(FileSystemPath(path).parent_path());
    WriteBytes(path, bytes);
}

struct FirstStartCase {
    const char* what;
    std::optional<std::string> virtualStore;
    std::optional<std::string> windowsDirectory;
    std::string expectedText;  // the former file the table comes from
    std::string bestName;
    int bestScore;
};

TEST(ScoreKeeper, AFirstStartTakesTheFormerTableAndTheFirstSaveMovesItOverLeavingTheOldAlone) {
    const std::string fromVirtualStore = "[1]\r\nname=Vera\r\nrek=42\r\n[Options]\r\nsound=off\r\n";
    const std::string fromWindows = "[1]\r\nname=Will\r\nrek=17\r\n; by hand\r\n";
    const std::vector<FirstStartCase> cases = {
        {"the VirtualStore copy comes before the Windows directory's file", fromVirtualStore,
         fromWindows, fromVirtualStore, "Vera", 42},
        {"the Windows directory's file when there is no VirtualStore copy", std::nullopt,
         fromWindows, fromWindows, "Will", 17},
    };
    for (const FirstStartCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        const ScoreFilePlace place = PlaceIn(temp);
        ASSERT_EQ(place.formerPaths.size(), 2u);
        if (c.virtualStore) {
            Put(place.formerPaths[0], *c.virtualStore);
        }
        Put(place.formerPaths[1], *c.windowsDirectory);

        ScoreKeeper keeper(place);
        EXPECT_EQ(keeper.Table().topNames[1], c.bestName);
        EXPECT_EQ(keeper.Table().topScores[1], c.bestScore);
        EXPECT_FALSE(fs::exists(FileSystemPath(place.path))) << "nothing is written at the start";

        keeper.SetPlayerName("Cy");
        keeper.EnterResult(7);
        keeper.Save();

        // Section 1 stays as it was, so the old text is kept whole; slot 2 and the rest follow.
        const std::string saved = ReadBytes(place.path);
        EXPECT_TRUE(saved.starts_with(c.expectedText)) << saved;
        EXPECT_EQ(ReadBytes(place.formerPaths[1]), *c.windowsDirectory);
        if (c.virtualStore) {
            EXPECT_EQ(ReadBytes(place.formerPaths[0]), *c.virtualStore);
        } else {
            EXPECT_FALSE(fs::exists(FileSystemPath(place.formerPaths[0])));
        }

        // From now on the table is the new file's, whatever the old places hold.
        Put(place.formerPaths[1], "[1]\r\nname=Later\r\nrek=99\r\n");
        const ScoreKeeper nextStart(place);
        EXPECT_EQ(nextStart.Table().topNames[1], c.bestName);
        EXPECT_EQ(nextStart.Table().topNames[2], "Cy");
        EXPECT_EQ(nextStart.Table().topScores[2], 7);
        EXPECT_EQ(nextStart.OfferedName(), "Cy");
    }
}

}  // namespace
}  // namespace glimmertail
