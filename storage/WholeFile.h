#pragma once

#include <cstdint>
#include <string>

namespace glimmertail {

enum class ReadOutcome {
    Read,
    Missing,
    // LastSystemErrorText() says why.
    Unreadable,
    // A folder's entry that is no file on a disk: a pipe, a device, a socket.
    NotRegularFile,
    // Larger than the caller would take in: a huge file, or a sparse one that claims to be.
    TooLarge,
};

// What ReadWholeFile reads unless told otherwise: far more than any file of the game's own, and
// still less than the memory of a small machine.
inline constexpr std::uint64_t LargestWholeFile = std::uint64_t{1} << 30;

// Reads the whole regular file at path into bytes, when it holds at most `largest` bytes. A file
// that cannot be read (a folder, no permission, not enough memory), anything but a regular file,
// and a file larger than that are refused before much is read, and reading never hangs. bytes is
// left empty unless it was read.
ReadOutcome ReadWholeFile(const std::string& path, std::string& bytes,
                          std::uint64_t largest = LargestWholeFile);

// Why a file was not read, for a player to read; call it at once after ReadWholeFile.
std::string NotReadText(ReadOutcome outcome, std::uint64_t largest = LargestWholeFile);

}  // namespace glimmertail
