#include "storage/SystemErrorText.h"

#include <windows.h>

#include <optional>
#include <string>

#include "storage/windows/WideText.h"

namespace glimmertail {
namespace {

// Room for any of the system's error texts, which run to a few lines at most.
constexpr DWORD TextRoom = 1024;

}  // namespace

std::string SystemErrorText(unsigned long code) {
    wchar_t text[TextRoom] = {};
    // Language 0 takes the user's language, falling back as far as English. A few of the system's
    // texts hold inserts (error 34's names a disk, a serial number and a drive), and there are no
    // arguments for them: FORMAT_MESSAGE_IGNORE_INSERTS leaves them as they are, "%1" and all,
    // rather than reading arguments that are not there.
    DWORD length = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                    nullptr, static_cast<DWORD>(code), 0, text, TextRoom, nullptr);
    // The text ends with a line break, which would show as an empty line.
    while (length > 0 &&
           (text[length - 1] == L'\r' || text[length - 1] == L'\n' || text[length - 1] == L' ')) {
        --length;
    }
    if (length > 0) {
        if (const std::optional<std::string> utf8 = Utf8FromWide(std::wstring_view(text, length))) {
            return *utf8;
        }
    }
    return "Error " + std::to_string(code);
}

std::string LastSystemErrorText() {
    return SystemErrorText(::GetLastError());
}

}  // namespace glimmertail
