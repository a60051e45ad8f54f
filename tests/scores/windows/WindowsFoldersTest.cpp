#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "scores/WindowsScoreFilePlace.h"
#include "tests/support/TempFolder.h"

namespace glimmertail {
namespace {

// What the environment says a folder is, as Windows sets it up for every process.
std::string FromEnvironment(const wchar_t* name) {
    wchar_t value[MAX_PATH + 1] = {};
    const DWORD length = ::GetEnvironmentVariableW(name, value, MAX_PATH + 1);
    return testing::PathText(std::wstring(value, length <= MAX_PATH ? length : 0));
}

TEST(WindowsFolders, AreTheUsersOwnAsTheEnvironmentNamesThem) {
    const WindowsFolders folders = CurrentWindowsFolders();
    EXPECT_FALSE(folders.roamingAppData.empty());
    EXPECT_EQ(folders.roamingAppData, FromEnvironment(L"APPDATA"));
    EXPECT_EQ(folders.localAppData, FromEnvironment(L"LOCALAPPDATA"));
    EXPECT_EQ(folders.windowsDirectory, FromEnvironment(L"windir"));
}

}  // namespace
}  // namespace glimmertail
