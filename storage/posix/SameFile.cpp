/*
 * Tells whether two paths name one file by comparing device and inode. A path with nothing there
 * yet is identified by its folder's device and inode plus its name, so two spellings of one file
 * still to be made also match.
 */
#include "storage/SameFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <optional>

namespace glimmertail {
namespace {

struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    std::string name;  // for a file still to be made: its name in that folder

    bool operator==(const Identity&) const = default;
};

std::optional<Identity> IdentityOf(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) {
        return Identity{status.st_dev, status.st_ino, {}};
    }
    if (errno != ENOENT) {
        return std::nullopt;
    }
    const std::filesystem::path place(path);
    const std::string folder = place.has_parent_path() ? place.parent_path().string() : ".";
    if (!place.has_filename() || ::stat(folder.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return Identity{status.st_dev, status.st_ino, place.filename().string()};
}

}  // namespace

bool SameFile(const std::string& first, const std::string& second) {
    const std::optional<Identity> one = IdentityOf(first);
    // A first path that cannot be identified never matches, even when the second cannot either;
    // this covers a stat error other than a missing file.
    return one && one == IdentityOf(second);
}

}  // namespace glimmertail
