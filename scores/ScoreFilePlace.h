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
};

}  // namespace glimmertail
