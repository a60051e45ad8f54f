#include "storage/posix/Folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "storage/SaveFile.h"

namespace glimmertail {
namespace {

constexpr mode_t NewFolderMode = 0700;

bool IsFolder(const std::filesystem::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

bool FileFolderExists(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return folder.empty() || IsFolder(folder);
}

bool MakeFolders(const std::filesystem::path& folder) {
    std::filesystem::path partial;
    for (const std::filesystem::path& part : folder) {
        partial /= part;
        // An existing folder may refuse mkdir with something other than EEXIST (a read-only
        // mount, say), so only a path that is not a folder afterwards counts as a failure.
        if (::mkdir(partial.c_str(), NewFolderMode) != 0 && errno != EEXIST) {
            const int error = errno;
            if (!IsFolder(partial)) {
                errno = error;  // mkdir's reason, not the check's
                return false;
            }
        }
    }
    return true;
}

void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace glimmertail
