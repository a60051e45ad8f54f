#pragma once

#include <functional>

namespace glimmertail {

// Runs a step on a file, such as opening or replacing it, and runs it again, for about a second,
// while it fails because someone else has the file open without sharing it: an editor, a sync
// tool or a virus scanner holds a file only for a moment. True once the step succeeds; on failure
// GetLastError says why the last try failed.
bool RetriedWhileShared(const std::function<bool()>& step);

}  // namespace glimmertail
