#include "IniFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "platform/AtomicFile.h"
#include "platform/IniInteger.h"
#include "platform/IniWriteError.h"

namespace glimmertail {
namespace {

enum class ReadOutcome { Read, Missing, Unreadable };

ReadOutcome ReadWholeFile(const std::string& path, std::string& bytes) {
    // Not blocking on open keeps a pipe at the path from hanging the game; anything but a
    // regular file (a pipe, a device that never ends, a directory) counts as unreadable.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return errno == ENOENT ? ReadOutcome::Missing : ReadOutcome::Unreadable;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return ReadOutcome::Unreadable;
    }
    ReadOutcome outcome = ReadOutcome::Read;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count > 0) {
            bytes.append(buffer, static_cast<std::size_t>(count));
        } else if (count == 0) {
            break;
        } else if (errno != EINTR) {
            outcome = ReadOutcome::Unreadable;
            break;
        }
    }
    ::close(fd);
    if (outcome != ReadOutcome::Read) {
        bytes.clear();
    }
    return outcome;
}

}  // namespace

IniFile::IniFile(std::string path) : path_(std::move(path)) {
    std::string bytes;
    unreadable_ = ReadWholeFile(path_, bytes) == ReadOutcome::Unreadable;
    text_ = IniText(std::move(bytes));
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
    const std::optional<std::string> value = text_.Find(section, key);
    return value ? *value : std::string(fallback);
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key,
                                  std::int32_t fallback) const {
    const std::optional<std::string> value = text_.Find(section, key);
    if (!value) {
        return fallback;
    }
    return ParseIniInteger(*value).value_or(fallback);
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    text_.Set(section, key, value);
    changed_ = true;
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
    WriteString(section, key, std::to_string(value));
}

void IniFile::UpdateFile() {
    if (!changed_) {
        return;
    }
    // A file that is there but could not be read would be lost by writing ours over it.
    if (unreadable_) {
        throw IniWriteError(path_);
    }
    WriteFileAtomically(path_, text_.Bytes());
    changed_ = false;
}

}  // namespace glimmertail
