// The system's own profile-file service against the game's reader, on score files in every
// encoding an editor saves them in: after one save by the game, both read the same table.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "storage/IniFile.h"
#include "storage/IniWriteError.h"
#include "storage/windows/WideText.h"
#include "tests/support/EncodedScoreFiles.h"
#include "tests/support/TempFolder.h"

namespace glimmertail {
namespace {

using testing::FileSystemPath;
using testing::TempFolder;
using testing::WriteBytes;

// Slots hold far less than the service's 2047 characters a value.
std::wstring ServiceString(const std::wstring& path, const std::wstring& section,
                           const wchar_t* key) {
    wchar_t value[2048] = {};
    const DWORD length = ::GetPrivateProfileStringW(section.c_str(), key, L"-", value,
                                                    sizeof value / sizeof value[0], path.c_str());
    return std::wstring(value, length);
}

std::wstring Wide(const std::string& text) {
    return WideFromUtf8(text).value_or(L"(not UTF-8)");
}

// 8-bit text as the service reads it: in the system's ANSI code page.
std::wstring InAnsiCodePage(const std::string& text) {
    const int size = static_cast<int>(text.size());
    std::wstring wide(text.size(), L'\0');
    const int length =
        text.empty() ? 0 : ::MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), size);
    wide.resize(static_cast<std::size_t>(std::max(length, 0)));
    return wide;
}

// Wine's service finds UTF-16 by its mark alone, where Windows' guesses it by its look too.
bool UnderWine() {
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

TEST(ProfileServiceEncoding, AfterASaveTheServiceAndTheGameReadTheSameTable) {
    for (const testing::EncodedFile& file : testing::EncodedFiles()) {
        if (file.guessedUtf16 && UnderWine()) {
            std::printf("Not compared under Wine, whose service reads it as 8-bit text: %s\n",
                        file.what);
            continue;
        }
        TempFolder temp;
        const std::string path = temp / "tapervine.ini";
        const std::wstring widePath = FileSystemPath(path).wstring();
        WriteBytes(path, file.before);

        IniFile ini(path);
        for (const testing::SavedValue& value : testing::TheSave) {
            ini.WriteString(value.section, value.key, value.value);
        }
        try {
            ini.UpdateFile();
        } catch (const IniWriteError&) {
            EXPECT_FALSE(file.after) << file.what;
        }

        const IniFile game(path);
        for (const testing::SlotRead& slot : file.readAfter) {
            const std::wstring section = Wide(slot.section);
            const std::string name = game.ReadString(slot.section, "name", "-");
            // The service reads 8-bit text in the system's code page, whatever it holds.
            const std::wstring nameAsTheServiceReadsIt =
                file.eightBit ? InAnsiCodePage(name) : Wide(name);
            EXPECT_EQ(ServiceString(widePath, section, L"name"), nameAsTheServiceReadsIt)
                << file.what << ", slot " << slot.section;
            EXPECT_EQ(::GetPrivateProfileIntW(section.c_str(), L"rek", 0, widePath.c_str()),
                      static_cast<UINT>(game.ReadInteger(slot.section, "rek", 0)))
                << file.what << ", slot " << slot.section;

            // And both read the table the file should hold.
            EXPECT_EQ(name, slot.name) << file.what << ", slot " << slot.section;
            EXPECT_EQ(game.ReadInteger(slot.section, "rek", 0), slot.score)
                << file.what << ", slot " << slot.section;
        }
    }
}

}  // namespace
}  // namespace glimmertail
