#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace glimmertail {

// A new file beside a target, for a save in progress. Its writer holds a lock on it for as long
// as this object lives, so a later save can tell a file left behind by a writer that died (no one
// holds it) from one that another copy of the game is still writing.
class TemporaryFile {
  public:
    // Makes one under a name no one else is using; nothing when that fails, with errno saying why
    // (EACCES when the folder refuses this user new files).
    static std::optional<TemporaryFile> CreateBeside(const std::filesystem::path& target);

    TemporaryFile(TemporaryFile&& other) noexcept;
    TemporaryFile& operator=(TemporaryFile&&) = delete;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    // Removes the file unless it has taken the target's place.
    ~TemporaryFile();

    // Open for writing until Close.
    int Descriptor() const { return descriptor_; }
    // Closes the descriptor for writing, keeping the lock; false when the close reports an error.
    bool Close();
    // Puts the file in the target's place in one step; false when that fails.
    bool Replace(const std::filesystem::path& target);

  private:
    TemporaryFile(std::string path, int descriptor, int lock)
        : path_(std::move(path)), descriptor_(descriptor), lock_(lock) {}

    std::string path_;
    int descriptor_ = -1;
    int lock_ = -1;  // the same open file, holding the lock after the writing is closed
    bool replaced_ = false;
};

// Removes the temporary files beside target whose writers are gone, as a save killed part way
// leaves them. Files still being written are left alone; failures are ignored.
void RemoveAbandonedTemporaryFiles(const std::filesystem::path& target);

}  // namespace glimmertail
