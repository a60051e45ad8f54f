/*
 * Builds the system's pair of file moves once, as a function-local static; each lambda passes its
 * strings straight to ReplaceFileW or MoveFileExW.
 */
#include "storage/windows/FileMoves.h"

namespace glimmertail {

const FileMoves& SystemFileMoves() {
    static const FileMoves system{
        [](const std::wstring& replaced, const std::wstring& replacement,
           const std::wstring& backup, DWORD flags) {
            // An empty backup becomes nullptr, so no backup copy is asked for.
            return ::ReplaceFileW(replaced.c_str(), replacement.c_str(),
                                  backup.empty() ? nullptr : backup.c_str(), flags, nullptr,
                                  nullptr);
        },
        [](const std::wstring& from, const std::wstring& to, DWORD flags) {
            return ::MoveFileExW(from.c_str(), to.c_str(), flags);
        },
    };
    return system;
}

}  // namespace glimmertail
