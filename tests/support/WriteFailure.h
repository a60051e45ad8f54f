#pragma once

#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <cstring>
#endif

#include "storage/IniWriteError.h"

namespace glimmertail::testing {

// What a write says when it fails: its IniWriteError's message, or "no error" when it did not.
template <typename Write>
std::string WriteFailureMessage(Write&& write) {
    try {
        write();
    } catch (const IniWriteError& error) {
        return error.what();
    }
    return "no error";
}

// Windows' codes for the errors the portable tests make, for the POSIX build too.
inline constexpr unsigned long WindowsAccessDenied = 5;     // ERROR_ACCESS_DENIED
inline constexpr unsigned long WindowsAlreadyExists = 183;  // ERROR_ALREADY_EXISTS

// The system's own words for an error: strerror's for the errno value on POSIX, FormatMessageW's
// for the error code on Windows, without its closing line break.
inline std::string SystemReason([[maybe_unused]] int posixError,
                                [[maybe_unused]] unsigned long windowsError) {
#ifdef _WIN32
    wchar_t text[1024] = {};
    DWORD length = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                    nullptr, windowsError, 0, text, 1024, nullptr);
    while (length > 0 &&
           (text[length - 1] == L'\r' || text[length - 1] == L'\n' || text[length - 1] == L' ')) {
        --length;
    }
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0,
                                           nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), utf8.data(), size, nullptr,
                          nullptr);
    return utf8;
#else
    return std::strerror(posixError);
#endif
}

// What a save of path that failed for that reason says: the file on one line, why on the next.
inline std::string WriteFailureText(const std::string& path, int posixError,
                                    unsigned long windowsError) {
    return "Unable to write to " + path + "\n" + SystemReason(posixError, windowsError);
}

}  // namespace glimmertail::testing
