#pragma once

#include <filesystem>
#include <optional>

namespace glimmertail {

// The path a file finally lives at once every symbolic link at the end of path is followed (a
// relative link counts from the link's own folder): path itself when it is no link, whether or
// not anything is there; the missing file a dangling link points to. Nothing for a loop of links.
std::optional<std::filesystem::path> FinalLinkTarget(const std::filesystem::path& path);

}  // namespace glimmertail
