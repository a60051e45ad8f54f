#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace glimmertail {

// The two calls that put a saved file in the old one's place, in the system's own terms: a save
// takes the system's, and a test gives its own to make them fail the ways Windows documents (a
// virus scanner or an indexer holding the new file, say), which no real file can be made to do
// on demand. Each returns nonzero on success, and sets the last error otherwise.
struct FileMoves {
    // As ReplaceFileW(replaced, replacement, backup, flags, nullptr, nullptr); an empty backup
    // stands for none.
    std::function<BOOL(const std::wstring& replaced, const std::wstring& replacement,
                       const std::wstring& backup, DWORD flags)>
        replace;
    // As MoveFileExW(from, to, flags).
    std::function<BOOL(const std::wstring& from, const std::wstring& to, DWORD flags)> move;
};

// ReplaceFileW and MoveFileExW themselves.
const FileMoves& SystemFileMoves();

// SaveFile, with these calls in the system's place.
std::optional<std::string> SaveFileWith(const std::string& path, std::string_view bytes,
                                        const FileMoves& moves);

}  // namespace glimmertail
