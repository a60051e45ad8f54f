#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glimmertail {

// What a save that rewrites a file in place keeps elsewhere until the new contents are whole:
// the old contents, which file they belong to, and how to tell whether the new contents made it.
struct RecoveryRecord {
    std::string target;  // the file's full path
    // Which file that was, so that a file put in its place since is never written over: the
    // device and inode on POSIX, the volume's serial number and the file index on Windows.
    std::uint64_t device = 0;
    std::uint64_t fileId = 0;
    std::uint64_t newSize = 0;
    std::uint64_t newFingerprint = 0;
    std::string oldBytes;
};

// A 64-bit FNV-1a hash: enough to tell a whole new file from one cut short or from another one.
std::uint64_t Fingerprint(std::string_view bytes);

// Whether a file's bytes are the whole new contents the record was kept for: the save that left
// the record got to its end, and the old contents are not needed.
bool HoldsNewContents(const RecoveryRecord& record, std::string_view bytes);

std::string EncodeRecoveryRecord(const RecoveryRecord& record);
// Nothing for anything but a whole record, as EncodeRecoveryRecord writes it.
std::optional<RecoveryRecord> DecodeRecoveryRecord(std::string_view bytes);

// The record's file name for a target's full path: always the same for the same path.
std::string RecoveryRecordName(std::string_view target);

}  // namespace glimmertail
