/*
 * Removes a file, counting one that is already gone as removed.
 */
#include "storage/RemoveFile.h"

#include <unistd.h>

#include <cerrno>

namespace glimmertail {

bool RemoveFile(const std::string& path) {
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

}  // namespace glimmertail
