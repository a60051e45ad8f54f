// windows.h comes first: the other Windows headers build on it.
#include <windows.h>

#include <shlobj.h>

#include <optional>

#include "storage/SaveFile.h"
#include "storage/windows/WideText.h"

namespace glimmertail {

std::string SaveRecoveryFolder() {
    // The local folder, not the roaming one: a copy kept for this machine's unfinished save has
    // no business travelling with the profile.
    PWSTR folder = nullptr;
    std::string utf8;
    if (SUCCEEDED(
            ::SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_DEFAULT, nullptr, &folder))) {
        const std::optional<std::string> local = Utf8FromWide(folder);
        if (local && !local->empty()) {
            utf8 = *local + "\\Glimmertail";
        }
    }
    ::CoTaskMemFree(folder);
    return utf8;
}

}  // namespace glimmertail
