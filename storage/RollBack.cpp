/*
 * Settles a recovery record against the file found: out of reach waits, a missing or different
 * file drops the record, otherwise old bytes go back unless the new ones are whole.
 */
#include "storage/RollBack.h"

namespace glimmertail {

bool RollBack(const RecoveryRecord& record, const RecordedFile& file, const RollBackCalls& calls) {
    if (file.found == RecordedFile::Found::OutOfReach) {
        return false;
    }
    if (file.found == RecordedFile::Found::Missing || file.device != record.device ||
        file.fileId != record.fileId) {
        calls.removeRecord();
        return true;
    }
    std::string now;
    if (!calls.read(now)) {
        return false;
    }
    if (!HoldsNewContents(record, now) && !calls.rewrite(record.oldBytes)) {
        return false;
    }
    calls.removeRecord();
    return true;
}

}  // namespace glimmertail
