#pragma once

#include <string>
#include <string_view>

namespace glimmertail {

// Rewrites the regular file at target where it is, for when it cannot be replaced: the old
// contents are first kept, flushed, in a record in SaveRecoveryFolder(), so that a save killed
// part way leaves them for FinishInPlaceSave. A write that fails puts them back at once. False
// when the file could not be written, or its old contents could not be kept first.
bool WriteInPlaceKeepingOld(const std::wstring& target, std::string_view bytes);

// Puts the old contents back into target when a save in place was cut short, and clears the
// record of one that finished. True when no such save is left unfinished; false when one could
// not be put right (its record stays) or another save in place is still writing.
bool FinishInPlaceSave(const std::wstring& target);

}  // namespace glimmertail
