#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "storage/RecoveryRecord.h"

namespace glimmertail {

// The file a record was kept for, as the system found it when opening it to put it right.
struct RecordedFile {
    enum class Found { Opened, Missing, OutOfReach };
    Found found = Found::Missing;
    // Which file was opened, in the record's terms: the device and inode on POSIX, the volume's
    // serial number and the file index on Windows.
    std::uint64_t device = 0;
    std::uint64_t fileId = 0;
};

// The system's calls on the opened file and the record.
struct RollBackCalls {
    // Reads the whole file; false when it cannot.
    std::function<bool(std::string& bytes)> read;
    // Makes the file hold exactly these bytes, flushed to the disk, and closes it; false when any
    // of that fails.
    std::function<bool(std::string_view bytes)> rewrite;
    std::function<void()> removeRecord;
};

// Puts right what a save in place cut short left, from its record: the old contents go back
// unless the file holds the whole new ones, and the record goes once the file is whole, or once
// the file it was made for is gone or another has taken its place (that one is the player's).
// False while the file is out of reach or cannot be put right: the record waits for a later try.
bool RollBack(const RecoveryRecord& record, const RecordedFile& file, const RollBackCalls& calls);

}  // namespace glimmertail
