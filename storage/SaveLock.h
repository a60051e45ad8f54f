#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace glimmertail {

// An advisory lock that keeps copies of the game from saving the same file at once. It is taken
// on a lock file of its own beside the file it guards, which never holds data, so it outlives the
// file being replaced. A copy that dies holding it lets go with the process.
class SaveLock {
  public:
    // Waits up to `wait` for the lock on the file at lockPath, making the file, and its folders,
    // when they are not there. Where the lock file cannot be had (the folder refuses new files,
    // something else stands in its place), the folder is locked instead (on POSIX), or a
    // lock named after the lock file's full path is taken in Windows' global namespace, for every
    // session of the machine as the file's lock would be (on Windows).
    // A lock that could not be had is not Held(): Busy() when another holder kept it all the wait
    // long, or else Failure() says why it could not be had at all (a file system without locks,
    // no folder where the lock file goes). Nothing guarded may be written without it.
    SaveLock(const std::string& lockPath, std::chrono::milliseconds wait);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    bool Held() const { return held_; }
    bool Busy() const { return busy_; }
    // The system's reason, when the lock is neither held nor busy; empty otherwise.
    const std::string& Failure() const { return failure_; }

  private:
    // The open lock file: a descriptor on POSIX, a handle on Windows.
    std::intptr_t file_ = -1;
    bool held_ = false;
    bool busy_ = false;
    std::string failure_;
#ifdef _WIN32
    bool mutex_ = false;  // file_ is the named lock that stands in for the file
#endif
};

}  // namespace glimmertail
