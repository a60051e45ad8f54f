#pragma once

#include <string>

namespace glimmertail {

// Whether two paths name the same file, by what the file system says rather than by their
// spelling: through links, "..", another case or a hard link. A path where there is no file yet
// is the same as another that names the same place in the same folder.
bool SameFile(const std::string& first, const std::string& second);

}  // namespace glimmertail
