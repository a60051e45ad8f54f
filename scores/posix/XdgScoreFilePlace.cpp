/*
 * Builds the XDG score file path under the config base folder, and pairs it with a kept-results
 * file in the save recovery folder and no former paths.
 */
#include "scores/XdgScoreFilePlace.h"

#include <utility>

#include "scores/KeptResults.h"
#include "scores/ScoreFile.h"
#include "storage/SaveFile.h"
#include "storage/posix/XdgFolders.h"

namespace glimmertail {

std::string XdgScoreFilePath() {
    return XdgBaseFolder("XDG_CONFIG_HOME", ".config") + "/glimmertail/" +
           std::string(ScoreFileName);
}

ScoreFilePlace XdgScoreFilePlace(std::string scoreFilePath) {
    return ScoreFilePlace{
        std::move(scoreFilePath), {}, SaveRecoveryFolder() + "/" + std::string(KeptResultsName)};
}

}  // namespace glimmertail
