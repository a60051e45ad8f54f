#pragma once

#include <string>

#include "scores/ScoreFilePlace.h"

namespace glimmertail {

// The folders of a Windows user's files that the score file's place is worked out from, as UTF-8
// paths; a folder Windows does not give is empty.
struct WindowsFolders {
    std::string roamingAppData;    // %APPDATA%
    std::string localAppData;      // %LOCALAPPDATA%
    std::string windowsDirectory;  // C:\Windows, usually
};

// %APPDATA%\Glimmertail\tapervine.ini. A version of the game that named the file without a folder
// had it in the Windows directory, and Windows moved such a program's writes into the user's
// VirtualStore: that copy is the first former place, the Windows directory's own file the second.
// Results a run could not save wait in %LOCALAPPDATA%\Glimmertail\unsaved-results.ini.
ScoreFilePlace WindowsScoreFilePlace(const WindowsFolders& folders);

#ifdef _WIN32
// This user's folders, as Windows gives them now.
WindowsFolders CurrentWindowsFolders();
#endif

}  // namespace glimmertail
