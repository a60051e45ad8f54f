// Saving on Windows, on real files: the replace and its failures, the read-only attribute, a
// file another process holds open, a folder name beyond ASCII, and links.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "storage/IniWriteError.h"
#include "storage/SaveFile.h"
#include "storage/windows/LinkTarget.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WriteFailure.h"

namespace glimmertail {
namespace {

namespace fs = std::filesystem;
using testing::FileSystemPath;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

const std::string OldBytes = "[1]\r\nname=Anna\r\nrek=42\r\n; kept by hand\r\n";
const std::string NewBytes = "[1]\r\nname=Bob\r\nrek=43\r\n; kept by hand\r\n";

std::wstring Wide(const std::string& path) {
    return FileSystemPath(path).wstring();
}

DWORD AttributesOf(const std::string& path) {
    return ::GetFileAttributesW(Wide(path).c_str());
}

// Another process holding a file open without sharing it, as an editor, a sync tool or a virus
// scanner does. It holds the file from the moment it is made.
class HoldingProcess {
  public:
    enum class LetsGo { WhenTold, OnceASaveStarts };

    HoldingProcess(const std::string& path, LetsGo letsGo) {
        SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        HANDLE childInput = nullptr;
        HANDLE childOutput = nullptr;
        if (::CreatePipe(&childInput, &input_, &inherited, 0) == 0 ||
            ::CreatePipe(&output_, &childOutput, &inherited, 0) == 0) {
            throw std::runtime_error("cannot make the helper's pipes");
        }
        ::SetHandleInformation(input_, HANDLE_FLAG_INHERIT, 0);
        ::SetHandleInformation(output_, HANDLE_FLAG_INHERIT, 0);

        std::wstring command = L"\"" + HelperPath() + L"\" \"" + Wide(path) + L"\" " +
                               (letsGo == LetsGo::WhenTold ? L"until-told" : L"until-save-starts");
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = childInput;
        startup.hStdOutput = childOutput;
        startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
        PROCESS_INFORMATION process{};
        const BOOL started = ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0,
                                              nullptr, nullptr, &startup, &process);
        ::CloseHandle(childInput);
        ::CloseHandle(childOutput);
        if (started == 0) {
            throw std::runtime_error("cannot start the helper");
        }
        ::CloseHandle(process.hThread);
        process_ = process.hProcess;

        // It says so once it holds the file.
        std::string said;
        char c = 0;
        DWORD count = 0;
        while (said != "held\n" && ::ReadFile(output_, &c, 1, &count, nullptr) != 0 && count == 1) {
            said += c;
        }
        if (said != "held\n") {
            throw std::runtime_error("the helper could not hold " + path);
        }
    }
    ~HoldingProcess() {
        LetGo();
        ::CloseHandle(process_);
        ::CloseHandle(output_);
    }
    HoldingProcess(const HoldingProcess&) = delete;
    HoldingProcess& operator=(const HoldingProcess&) = delete;

    // Tells it to let go, if it has not yet, and waits until it has.
    void LetGo() {
        if (input_ != nullptr) {
            ::CloseHandle(input_);
            input_ = nullptr;
        }
        ::WaitForSingleObject(process_, INFINITE);
    }

  private:
    static std::wstring HelperPath() {
        wchar_t self[MAX_PATH] = {};
        const DWORD length = ::GetModuleFileNameW(nullptr, self, MAX_PATH);
        const std::wstring selfPath(self, length);
        return selfPath.substr(0, selfPath.find_last_of(L"\\/") + 1) +
               FileSystemPath(GLIMMERTAIL_FILE_HOLDER).wstring();
    }

    HANDLE input_ = nullptr;
    HANDLE output_ = nullptr;
    HANDLE process_ = nullptr;
};

std::set<std::wstring> NamesIn(const std::string& folder) {
    std::set<std::wstring> names;
    for (const auto& entry : fs::directory_iterator(FileSystemPath(folder))) {
        names.insert(entry.path().filename().wstring());
    }
    return names;
}

std::string SaveMessage(const std::string& path) {
    try {
        SaveFile(path, NewBytes);
    } catch (const IniWriteError& error) {
        return error.what();
    }
    return "saved";
}

struct Scene {
    TempFolder temp;
    std::string path;  // where the file is saved, in the folder "game" unless a case says not
    std::unique_ptr<HoldingProcess> holder;
    std::string message;  // what the save said: "saved", or its error
};

struct SaveCase {
    const char* what;
    std::function<void(Scene&)> arrange;
    bool saves;
    std::function<void(const Scene&)> check = [](const Scene&) {};
};

TEST(SaveFileOnWindows, ReplacesInOneStepOrLeavesTheOldFileWhole) {
    const std::vector<SaveCase> cases = {
        {"an existing file is replaced and keeps its hidden attribute",
         [](Scene& scene) {
             WriteBytes(scene.path, OldBytes);
             ::SetFileAttributesW(Wide(scene.path).c_str(), FILE_ATTRIBUTE_HIDDEN);
         },
         true,
         [](const Scene& scene) {
             EXPECT_NE(AttributesOf(scene.path) & FILE_ATTRIBUTE_HIDDEN, 0u);
         }},
        {"a new file is made with its folders",
         [](Scene& scene) { scene.path = scene.temp / "new/folders/tapervine.ini"; }, true},
        {"a read-only file is never replaced",
         [](Scene& scene) {
             WriteBytes(scene.path, OldBytes);
             ::SetFileAttributesW(Wide(scene.path).c_str(), FILE_ATTRIBUTE_READONLY);
         },
         false,
         [](const Scene& scene) {
             EXPECT_NE(AttributesOf(scene.path) & FILE_ATTRIBUTE_READONLY, 0u);
             // As Windows would answer a write to it.
             EXPECT_EQ(scene.message,
                       testing::WriteFailureText(scene.path, 0, ERROR_ACCESS_DENIED));
         }},
        {"a file another process holds is written once it lets go",
         [](Scene& scene) {
             WriteBytes(scene.path, OldBytes);
             scene.holder = std::make_unique<HoldingProcess>(
                 scene.path, HoldingProcess::LetsGo::OnceASaveStarts);
         },
         true},
        {"a file another process holds for good is not replaced, and the old one stays whole",
         [](Scene& scene) {
             WriteBytes(scene.path, OldBytes);
             scene.holder =
                 std::make_unique<HoldingProcess>(scene.path, HoldingProcess::LetsGo::WhenTold);
         },
         false},
        {"a folder named beyond ASCII",
         [](Scene& scene) {
             scene.path = scene.temp / "Users/J\xC3\xBCrgen/AppData/Roaming/tapervine.ini";
         },
         true,
         [](const Scene& scene) {
             // Named in UTF-16 by the test itself, not through the game's own conversion.
             EXPECT_TRUE(fs::is_regular_file(scene.temp.Path() / L"Users" / L"J\u00FCrgen" /
                                             L"AppData" / L"Roaming" / L"tapervine.ini"));
         }},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene;
        fs::create_directory(scene.temp.Path() / "game");
        scene.path = scene.temp / "game/tapervine.ini";
        c.arrange(scene);
        const bool existed = fs::exists(FileSystemPath(scene.path));
        const std::string folder = testing::PathText(FileSystemPath(scene.path).parent_path());
        std::set<std::wstring> namesAfter = existed ? NamesIn(folder) : std::set<std::wstring>{};
        namesAfter.insert(FileSystemPath(scene.path).filename().wstring());

        scene.message = SaveMessage(scene.path);
        const std::string& message = scene.message;
        if (scene.holder) {
            scene.holder->LetGo();
        }

        if (c.saves) {
            EXPECT_EQ(message, "saved");
            EXPECT_EQ(ReadBytes(scene.path), NewBytes);
        } else {
            // The file on the first line; the system's reason on the second.
            const std::size_t lineBreak = message.find('\n');
            EXPECT_EQ(message.substr(0, lineBreak), "Unable to write to " + scene.path);
            EXPECT_NE(lineBreak, std::string::npos);
            EXPECT_GT(message.size(), lineBreak + 1) << message;
            EXPECT_EQ(ReadBytes(scene.path), OldBytes);
        }
        EXPECT_EQ(NamesIn(folder), namesAfter) << "no temporary file is left behind";
        c.check(scene);
        if (fs::exists(FileSystemPath(scene.path))) {
            ::SetFileAttributesW(Wide(scene.path).c_str(), FILE_ATTRIBUTE_NORMAL);
        }
    }
}

// The reparse data of a link as the file system lays it out: the tag, the data's length and a
// reserved word, the names' offsets and lengths in bytes, a symbolic link's flags, then the
// names themselves.
std::vector<char> ReparseData(ULONG tag, const std::wstring& substitute, ULONG flags) {
    std::vector<char> data;
    const auto put = [&](const auto& value) {
        const char* bytes = reinterpret_cast<const char*>(&value);
        data.insert(data.end(), bytes, bytes + sizeof value);
    };
    const auto nameBytes = static_cast<USHORT>(substitute.size() * sizeof(wchar_t));
    const bool symbolicLink = tag == IO_REPARSE_TAG_SYMLINK;
    put(tag);
    put(static_cast<USHORT>((symbolicLink ? 12 : 8) + nameBytes + 2 * sizeof(wchar_t)));
    put(USHORT{0});
    put(USHORT{0});                                         // substitute name's offset
    put(nameBytes);                                         // and length
    put(static_cast<USHORT>(nameBytes + sizeof(wchar_t)));  // print name's offset
    put(USHORT{0});                                         // and length: none
    if (symbolicLink) {
        put(flags);
    }
    for (const wchar_t c : substitute) {
        put(c);
    }
    put(L'\0');
    put(L'\0');
    return data;
}

struct LinkCase {
    const char* what;
    std::vector<char> data;
    std::optional<std::wstring> destination;  // nothing: not a link to follow
};

// The name a save gives its temporary file: the contents' size and 64-bit FNV-1a fingerprint
// after the save's own part.
std::string TemporaryName(const std::string& own, const std::string& contents) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (unsigned char byte : contents) {
        hash = (hash ^ byte) * 0x100000001b3ULL;
    }
    char hex[17] = {};
    std::snprintf(hex, sizeof(hex), "%016llx", static_cast<unsigned long long>(hash));
    return ".tapervine.ini.tmp-" + own + "-" + std::to_string(contents.size()) + "-" + hex;
}

// A table missing after a replace held up halfway comes back from the backup, or else from the
// newest temporary file an earlier run left whole. One that a killed save cut short never takes
// its place, however new: it would stand for the table from then on.
TEST(SaveFileOnWindows, AMissingFileComesBackWholeOrNotAtAll) {
    TempFolder temp;
    const std::string target = temp / "tapervine.ini";
    const auto leave = [&temp](const std::string& name, const std::string& bytes, int hoursAgo) {
        const std::string path = temp / name;
        WriteBytes(path, bytes);
        fs::last_write_time(FileSystemPath(path),
                            fs::file_time_type::clock::now() - std::chrono::hours(hoursAgo));
        return path;
    };
    // Cut short after its first line, the newest; and one whose name says nothing of its contents.
    const std::string cutShort =
        leave(TemporaryName("7-0", NewBytes), NewBytes.substr(0, NewBytes.find("name=")), 1);
    const std::string unnamed = leave(".tapervine.ini.tmp-7-1", NewBytes, 1);
    EXPECT_TRUE(FinishInterruptedSave(target));
    EXPECT_FALSE(fs::exists(FileSystemPath(target)));
    EXPECT_TRUE(fs::exists(FileSystemPath(cutShort)));  // kept: it may be all there is
    EXPECT_TRUE(fs::exists(FileSystemPath(unnamed)));

    // An older whole one comes back.
    leave(TemporaryName("6-0", OldBytes), OldBytes, 2);
    EXPECT_TRUE(FinishInterruptedSave(target));
    EXPECT_EQ(ReadBytes(target), OldBytes);

    // The backup, where there is one, comes back before any temporary file.
    fs::remove(FileSystemPath(target));
    leave(TemporaryName("5-0", NewBytes), NewBytes, 1);
    WriteBytes(temp / ".tapervine.ini.backup", OldBytes);
    EXPECT_TRUE(FinishInterruptedSave(target));
    EXPECT_EQ(ReadBytes(target), OldBytes);
    EXPECT_FALSE(fs::exists(FileSystemPath(temp / ".tapervine.ini.backup")));
}

// Wine makes neither symbolic links nor junctions (CreateSymbolicLinkW reports success and makes
// nothing; setting a reparse point is not supported), so links are followed here from the data
// the file system would give for them.
TEST(SaveFileOnWindows, ALinkLeadsToTheFileItNames) {
    const std::wstring link =
        L"C:\\Users\\J\u00FCrgen\\AppData\\Roaming\\Glimmertail\\tapervine.ini";
    const std::vector<LinkCase> cases = {
        {"an absolute symbolic link",
         ReparseData(IO_REPARSE_TAG_SYMLINK, L"\\??\\D:\\dotfiles\\tapervine.ini", 0),
         L"D:\\dotfiles\\tapervine.ini"},
        {"a relative symbolic link counts from the link's folder",
         ReparseData(IO_REPARSE_TAG_SYMLINK, L"..\\..\\dotfiles\\tapervine.ini", 1),
         L"C:\\Users\\J\u00FCrgen\\AppData\\dotfiles\\tapervine.ini"},
        {"a symbolic link to a network share",
         ReparseData(IO_REPARSE_TAG_SYMLINK, L"\\??\\UNC\\server\\share\\tapervine.ini", 0),
         L"\\\\server\\share\\tapervine.ini"},
        {"a junction", ReparseData(IO_REPARSE_TAG_MOUNT_POINT, L"\\??\\E:\\games", 0),
         L"E:\\games"},
        {"a cloud file's placeholder is the file itself",
         ReparseData(0x9000001AUL, L"\\??\\E:\\elsewhere", 0), std::nullopt},
        {"data cut short", {'\x0C', '\x00', '\x00', '\xA0', '\x10'}, std::nullopt},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<LinkText> text = LinkTextOf(c.data);
        ASSERT_EQ(text.has_value(), c.destination.has_value());
        if (text) {
            EXPECT_EQ(LinkDestination(link, *text), *c.destination);
        }
    }
}

}  // namespace
}  // namespace glimmertail
