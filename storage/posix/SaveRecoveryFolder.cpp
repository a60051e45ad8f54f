#include "storage/SaveFile.h"
#include "storage/posix/XdgFolders.h"

namespace glimmertail {

std::string SaveRecoveryFolder() {
    // The XDG base folder for state that outlives a run but is no one's configuration.
    return XdgBaseFolder("XDG_STATE_HOME", ".local/state") + "/glimmertail";
}

}  // namespace glimmertail
