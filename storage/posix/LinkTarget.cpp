#include "storage/posix/LinkTarget.h"

#include <sys/stat.h>

#include <system_error>

namespace glimmertail {
namespace {

namespace fs = std::filesystem;

// As many links as the kernel follows in one path before it calls it a loop.
constexpr int MaxLinksFollowed = 40;

}  // namespace

std::optional<fs::path> FinalLinkTarget(const fs::path& path) {
    fs::path current = path;
    for (int followed = 0; followed <= MaxLinksFollowed; ++followed) {
        struct stat status {};
        if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return current;
        }
        std::error_code error;
        const fs::path next = fs::read_symlink(current, error);
        if (error) {
            return std::nullopt;
        }
        // An absolute link replaces the whole path; a relative one its last part.
        current = current.parent_path() / next;
    }
    return std::nullopt;
}

}  // namespace glimmertail
