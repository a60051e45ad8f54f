// windows.h comes first: the other Windows headers build on it.
#include <windows.h>

#include <shlobj.h>

#include <optional>
#include <string>

#include "scores/WindowsScoreFilePlace.h"
#include "storage/windows/WideText.h"

namespace glimmertail {
namespace {

// Gives the known folder as UTF-8, or an empty string when Windows cannot give it or it does not
// convert; the returned buffer is freed whether or not the call succeeded.
std::string KnownFolder(const KNOWNFOLDERID& id) {
    PWSTR folder = nullptr;
    std::string utf8;
    if (SUCCEEDED(::SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &folder))) {
        utf8 = Utf8FromWide(folder).value_or(std::string());
    }
    ::CoTaskMemFree(folder);
    return utf8;
}

std::string WindowsDirectory() {
    wchar_t folder[MAX_PATH + 1] = {};
    const UINT length = ::GetWindowsDirectoryW(folder, MAX_PATH + 1);
    // Zero means failure, and a length above MAX_PATH is the size the path would need, so it did
    // not fit.
    if (length == 0 || length > MAX_PATH) {
        return {};
    }
    return Utf8FromWide(std::wstring_view(folder, length)).value_or(std::string());
}

}  // namespace

WindowsFolders CurrentWindowsFolders() {
    // An empty member stands for a folder Windows did not give.
    return {KnownFolder(FOLDERID_RoamingAppData), KnownFolder(FOLDERID_LocalAppData),
            WindowsDirectory()};
}

}  // namespace glimmertail
