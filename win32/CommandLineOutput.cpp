#include "win32/CommandLineOutput.h"

#include <windows.h>

#include "presentation/DialogDesigns.h"
#include "presentation/HelpInABox.h"
#include "presentation/NameText.h"
#include "win32/ShownText.h"

namespace glimmertail {
namespace {

bool Usable(HANDLE handle) {
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           ::GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// A console takes UTF-16 text; a file or a pipe takes the bytes.
bool WriteTo(HANDLE handle, const std::string& message) {
    DWORD mode = 0;
    if (::GetConsoleMode(handle, &mode)) {
        std::u16string text = ShownName(message);
        std::wstring wide;
        for (const char16_t unit : text) {
            if (unit == u'\n') {
                wide += L'\r';
            }
            wide += static_cast<wchar_t>(unit);
        }
        DWORD written = 0;
        return ::WriteConsoleW(handle, wide.c_str(), static_cast<DWORD>(wide.size()), &written,
                               nullptr) != 0;
    }
    DWORD written = 0;
    return ::WriteFile(handle, message.data(), static_cast<DWORD>(message.size()), &written,
                       nullptr) != 0;
}

}  // namespace

void ShowCommandLineMessage(const std::string& message, bool isError) {
    const DWORD stream = isError ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE;
    // Output sent to a file or a pipe by whoever started the program.
    if (HANDLE given = ::GetStdHandle(stream); Usable(given) && WriteTo(given, message)) {
        return;
    }
    // A program for the desktop has no console of its own: it borrows its terminal's.
    if (::AttachConsole(ATTACH_PARENT_PROCESS)) {
        HANDLE console = ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
        const bool written = console != INVALID_HANDLE_VALUE && WriteTo(console, message);
        if (console != INVALID_HANDLE_VALUE) {
            ::CloseHandle(console);
        }
        ::FreeConsole();
        if (written) {
            return;
        }
    }
    ::MessageBoxW(nullptr, ShownText(HelpInABox(message)).c_str(),
                  ShownText(MessageBoxCaption).c_str(),
                  MB_OK | (isError ? MB_ICONERROR : MB_ICONINFORMATION));
}

}  // namespace glimmertail
