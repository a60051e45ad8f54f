// Holds a file open without sharing it, as an editor, a sync tool or a virus scanner may, so
// that the tests can save over a file another process holds.
//
//   file_holder <path> until-told         lets go when its standard input ends
//   file_holder <path> until-save-starts  lets go a moment after a new file (a save's temporary
//                                         file) shows in the file's folder
//
// It writes "held" on its standard output once it holds the file.
// windows.h comes first: the other Windows headers build on it.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <string>

namespace {

// How long the holder keeps the file after the save has started: long enough for the save's
// first try to meet it, well within the time a save waits.
constexpr DWORD LettingGoDelayMilliseconds = 100;

int CountEntries(const std::wstring& folder) {
    WIN32_FIND_DATAW found{};
    HANDLE search = ::FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return 0;
    }
    int count = 0;
    do {
        ++count;
    } while (::FindNextFileW(search, &found) != 0);
    ::FindClose(search);
    return count;
}

void WaitForInputToEnd() {
    HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    char buffer[64];
    DWORD count = 0;
    while (::ReadFile(input, buffer, sizeof buffer, &count, nullptr) != 0 && count > 0) {
    }
}

void WaitForANewFileBeside(const std::wstring& path) {
    const std::wstring folder = path.substr(0, path.find_last_of(L"\\/"));
    const int before = CountEntries(folder);
    while (CountEntries(folder) <= before) {
        ::Sleep(1);
    }
    ::Sleep(LettingGoDelayMilliseconds);
}

}  // namespace

int main() {
    int count = 0;
    wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (arguments == nullptr || count != 3) {
        std::fputs("usage: file_holder <path> until-told|until-save-starts\n", stderr);
        return 2;
    }
    const std::wstring path = arguments[1];
    const std::wstring until = arguments[2];
    ::LocalFree(arguments);

    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "cannot hold the file: error %lu\n", ::GetLastError());
        return 1;
    }
    // Written as bytes: the C library's text mode would make the line end CRLF.
    DWORD written = 0;
    ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), "held\n", 5, &written, nullptr);

    if (until == L"until-save-starts") {
        WaitForANewFileBeside(path);
    } else {
        WaitForInputToEnd();
    }
    ::CloseHandle(file);
    return 0;
}
