// Prints, for one column of the report list in the dialog with the given caption, each row's text
// (UTF-8), the width the list needs to draw that text, and the column's width, tab-separated, a
// row a line; exits with 1 when no such dialog or list is up. The list belongs to another
// program, so its texts are read through memory lent in that program.
// Usage: list_cells CAPTION COLUMN

#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Search {
    std::wstring caption;
    HWND found = nullptr;
};

BOOL CALLBACK Look(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<Search*>(lParam);
    wchar_t caption[256] = {};
    ::GetWindowTextW(window, caption, 256);
    if (::IsWindowVisible(window) && search->caption == caption) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// Memory in the list's program, for the messages that take a pointer.
class LentMemory {
  public:
    LentMemory(HANDLE process, SIZE_T size)
        : process_(process),
          address_(::VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE)) {}
    ~LentMemory() {
        if (address_ != nullptr) {
            ::VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
        }
    }
    LentMemory(const LentMemory&) = delete;
    LentMemory& operator=(const LentMemory&) = delete;
    char* Address() const { return static_cast<char*>(address_); }

  private:
    HANDLE process_;
    void* address_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: list_cells CAPTION COLUMN\n", stderr);
        return 2;
    }
    wchar_t caption[256] = {};
    ::MultiByteToWideChar(CP_UTF8, 0, argv[1], -1, caption, 256);
    const int column = std::atoi(argv[2]);
    Search search{caption};
    ::EnumWindows(Look, reinterpret_cast<LPARAM>(&search));
    HWND list = search.found != nullptr
                    ? ::FindWindowExW(search.found, nullptr, WC_LISTVIEWW, nullptr)
                    : nullptr;
    if (list == nullptr) {
        return 1;
    }
    DWORD processId = 0;
    ::GetWindowThreadProcessId(list, &processId);
    HANDLE process =
        ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    if (process == nullptr) {
        return 1;
    }
    constexpr int TextLength = 256;
    const LentMemory memory(process, sizeof(LVITEMW) + TextLength * sizeof(wchar_t));
    if (memory.Address() == nullptr) {
        return 1;
    }
    auto* remoteItem = reinterpret_cast<LVITEMW*>(memory.Address());
    auto* remoteText = reinterpret_cast<wchar_t*>(memory.Address() + sizeof(LVITEMW));
    const auto columnWidth = ::SendMessageW(list, LVM_GETCOLUMNWIDTH, column, 0);
    const auto rows = ::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0);
    for (LRESULT row = 0; row < rows; ++row) {
        LVITEMW item{};
        item.iSubItem = column;
        item.pszText = remoteText;
        item.cchTextMax = TextLength;
        ::WriteProcessMemory(process, remoteItem, &item, sizeof(item), nullptr);
        ::SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                       reinterpret_cast<LPARAM>(remoteItem));
        wchar_t text[TextLength] = {};
        ::ReadProcessMemory(process, remoteText, text, sizeof(text), nullptr);
        text[TextLength - 1] = L'\0';
        const auto textWidth =
            ::SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(remoteText));
        char utf8[4 * TextLength] = {};
        ::WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof(utf8), nullptr, nullptr);
        std::printf("%s\t%ld\t%ld\n", utf8, static_cast<long>(textWidth),
                    static_cast<long>(columnWidth));
    }
    ::CloseHandle(process);
    return 0;
}
