#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace glimmertail {

// How a save in place went.
struct InPlaceOutcome {
    enum class Kind {
        Written,
        // No copy of the old contents could be kept anywhere, so the file was left untouched.
        NoRecoveryCopy,
        // The file could not be written; its old contents are in it still.
        Failed,
    };
    Kind kind = Kind::Failed;
    std::string reason;  // why, in the system's words, when it was not written
};

// Rewrites the regular file at target where it is, for when it cannot be replaced: the old
// contents are first kept, synced, in a record in SaveRecoveryFolder() or, where that folder
// cannot take it, in a hidden record beside target, so that a save killed part way leaves them
// for FinishInPlaceSave. A write that fails puts them back at once.
InPlaceOutcome WriteInPlaceKeepingOld(const std::filesystem::path& target, std::string_view bytes);

// Puts the old contents back into target when a save in place was cut short, and clears the
// record of one that finished, wherever it was kept. True when no such save is left unfinished;
// false, with errno saying why, when one could not be put right (its record stays) or another
// save in place is still writing.
bool FinishInPlaceSave(const std::filesystem::path& target);

}  // namespace glimmertail
