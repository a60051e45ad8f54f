// glimmertail.com, the game's companion for the command prompt. A windowed program started from
// cmd or PowerShell gets no console and is not waited for: its text would come after the next
// prompt and its status would be lost. cmd looks for a name's .com before its .exe, and waits for
// a console program; so this one starts glimmertail.exe beside it with the same command line and
// its own standard handles, waits for it, and ends with its status. The help, the version, a
// mistake and the lines of --replay ... --check then reach the console before the next prompt.

#include <windows.h>

namespace {

constexpr DWORD CouldNotStart = 1;
// The longest path Windows takes, in UTF-16 units, with its terminating null.
constexpr DWORD LongestPath = 32768;

// Plain kernel32 throughout, no C++ library: the companion stays a few dozen kilobytes.

// A console takes UTF-16 text; a file or a pipe takes UTF-8, as the game writes its own text.
void Say(const wchar_t* text) {
    HANDLE errors = ::GetStdHandle(STD_ERROR_HANDLE);
    if (errors == nullptr || errors == INVALID_HANDLE_VALUE) {
        return;
    }
    const int length = ::lstrlenW(text);
    DWORD mode = 0;
    DWORD written = 0;
    if (::GetConsoleMode(errors, &mode)) {
        ::WriteConsoleW(errors, text, static_cast<DWORD>(length), &written, nullptr);
        return;
    }
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (size <= 0) {
        return;
    }
    HANDLE heap = ::GetProcessHeap();
    auto* bytes = static_cast<char*>(::HeapAlloc(heap, 0, static_cast<SIZE_T>(size)));
    if (bytes == nullptr) {
        return;
    }
    ::WideCharToMultiByte(CP_UTF8, 0, text, length, bytes, size, nullptr, nullptr);
    ::WriteFile(errors, bytes, static_cast<DWORD>(size), &written, nullptr);
    ::HeapFree(heap, 0, bytes);
}

// "glimmertail: could not <what> <game>: <the system's words for the error>".
void Complain(const wchar_t* what, const wchar_t* game, DWORD error) {
    Say(L"glimmertail: could not ");
    Say(what);
    Say(L" ");
    Say(game);
    Say(L": ");
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (length > 0) {
        Say(text);  // the system's text ends its line itself
    } else {
        Say(L"system error\r\n");
    }
    if (text != nullptr) {
        ::LocalFree(text);
    }
}

// The game beside this program: its own path, ending in .exe rather than .com. False when the
// path cannot be had; GetModuleFileNameW cuts a path longer than the buffer and says so only by
// filling it.
bool FindGame(wchar_t (&path)[LongestPath]) {
    const DWORD length = ::GetModuleFileNameW(nullptr, path, LongestPath);
    if (length == 0 || length >= LongestPath - 4) {
        return false;
    }
    DWORD end = length;
    for (DWORD i = length; i > 0; --i) {
        if (path[i - 1] == L'.') {
            end = i - 1;
            break;
        }
        if (path[i - 1] == L'\\' || path[i - 1] == L'/') {
            break;
        }
    }
    path[end] = L'.';
    path[end + 1] = L'e';
    path[end + 2] = L'x';
    path[end + 3] = L'e';
    path[end + 4] = L'\0';
    return true;
}

// Started on its own (a double click in Explorer), this program got a new console window that
// nobody typed into and that would stay open beside the game: it gives it back, so that the game
// shows its messages in boxes as when it is started from the desktop. A console shared with a
// shell, or output sent elsewhere, is kept.
bool HasANewConsoleToItself() {
    DWORD processes[2] = {};
    DWORD mode = 0;
    return ::GetConsoleProcessList(processes, 2) == 1 &&
           ::GetConsoleMode(::GetStdHandle(STD_OUTPUT_HANDLE), &mode);
}

// A standard handle the game can inherit, or none.
HANDLE Inheritable(DWORD which) {
    HANDLE handle = ::GetStdHandle(which);
    HANDLE copy = nullptr;
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE ||
        !::DuplicateHandle(::GetCurrentProcess(), handle, ::GetCurrentProcess(), &copy, 0, TRUE,
                           DUPLICATE_SAME_ACCESS)) {
        return nullptr;
    }
    return copy;
}

wchar_t game[LongestPath];

}  // namespace

int wmain() {
    if (!FindGame(game)) {
        Complain(L"find", L"glimmertail.exe", ::GetLastError());
        return static_cast<int>(CouldNotStart);
    }
    // The command line as typed, the program's name first: the game reads its own arguments from
    // it, and names itself in its help as it was called. CreateProcessW may write into it.
    const wchar_t* typed = ::GetCommandLineW();
    const SIZE_T units = static_cast<SIZE_T>(::lstrlenW(typed)) + 1;
    auto* commandLine =
        static_cast<wchar_t*>(::HeapAlloc(::GetProcessHeap(), 0, units * sizeof(wchar_t)));
    if (commandLine == nullptr) {
        Complain(L"start", game, ERROR_NOT_ENOUGH_MEMORY);
        return static_cast<int>(CouldNotStart);
    }
    ::CopyMemory(commandLine, typed, units * sizeof(wchar_t));

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    BOOL inherit = FALSE;
    if (HasANewConsoleToItself()) {
        ::FreeConsole();
    } else {
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = Inheritable(STD_INPUT_HANDLE);
        startup.hStdOutput = Inheritable(STD_OUTPUT_HANDLE);
        startup.hStdError = Inheritable(STD_ERROR_HANDLE);
        inherit = TRUE;
    }
    PROCESS_INFORMATION started{};
    if (!::CreateProcessW(game, commandLine, nullptr, nullptr, inherit, 0, nullptr, nullptr,
                          &startup, &started)) {
        Complain(L"start", game, ::GetLastError());
        return static_cast<int>(CouldNotStart);
    }
    ::CloseHandle(started.hThread);
    // The game has its copies; these are no longer needed here.
    const HANDLE given[] = {startup.hStdInput, startup.hStdOutput, startup.hStdError};
    for (HANDLE handle : given) {
        if (handle != nullptr) {
            ::CloseHandle(handle);
        }
    }
    DWORD status = CouldNotStart;
    if (::WaitForSingleObject(started.hProcess, INFINITE) != WAIT_OBJECT_0 ||
        !::GetExitCodeProcess(started.hProcess, &status)) {
        Complain(L"wait for", game, ::GetLastError());
        status = CouldNotStart;
    }
    ::CloseHandle(started.hProcess);
    return static_cast<int>(status);
}
