#pragma once

#include <string>
#include <vector>

namespace glimmertail {

// Where a run of the game keeps its table: the file it saves to, and the places an older version
// of the game kept it, read in order while that file does not exist yet so that a player's table
// moves over at the first save. Former files are read, never written or removed.
struct ScoreFilePlace {
    std::string path;
    std::vector<std::string> formerPaths;
    // Where a run that could not save into path as it ended keeps its results for the next start
    // (see ScoreKeeper::KeepUnsaved): a folder of this machine's own, not one that roams or syncs.
    // Empty: nowhere, and such results are lost.
    std::string keptResultsPath;
};

}  // namespace glimmertail
