// Prints the message of the message box with the given caption, as the player reads it, in UTF-8;
// exits with 1 when no such box is up. A message box shows its text in a static control of its
// own, numbered 0xFFFF.
// Usage: box_text CAPTION

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

struct Search {
    const wchar_t* caption;
    HWND found = nullptr;
};

BOOL CALLBACK Look(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<Search*>(lParam);
    wchar_t className[16] = {};
    wchar_t caption[256] = {};
    ::GetClassNameW(window, className, 16);
    ::GetWindowTextW(window, caption, 256);
    if (::IsWindowVisible(window) && std::wstring(className) == L"#32770" &&
        std::wstring(caption) == search->caption) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: box_text CAPTION\n", stderr);
        return 2;
    }
    wchar_t caption[256] = {};
    ::MultiByteToWideChar(CP_UTF8, 0, argv[1], -1, caption, 256);
    Search search{caption};
    ::EnumWindows(Look, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) {
        return 1;
    }
    wchar_t text[4096] = {};
    ::GetDlgItemTextW(search.found, 0xFFFF, text, 4096);
    char utf8[16384] = {};
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof(utf8), nullptr, nullptr);
    std::fputs(utf8, stdout);
    return 0;
}
