#include "scores/WindowsScoreFilePlace.h"

#include <string_view>

#include "scores/KeptResults.h"
#include "scores/ScoreFile.h"

namespace glimmertail {
namespace {

constexpr std::string_view GameFolder = "Glimmertail";

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// folder\name, with no doubled separator where folder already ends in one.
std::string Joined(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (!path.empty() && !IsSeparator(path.back())) {
        path += '\\';
    }
    path += name;
    return path;
}

// The Windows directory as VirtualStore mirrors it: its path without the drive, so C:\Windows
// becomes Windows.
std::string_view WithoutDrive(std::string_view folder) {
    if (folder.size() >= 2 && folder[1] == ':') {
        folder.remove_prefix(2);
    }
    while (!folder.empty() && IsSeparator(folder.front())) {
        folder.remove_prefix(1);
    }
    return folder;
}

}  // namespace

ScoreFilePlace WindowsScoreFilePlace(const WindowsFolders& folders) {
    ScoreFilePlace place;
    place.path = Joined(Joined(folders.roamingAppData, GameFolder), ScoreFileName);
    // This machine's own folder: a results file left to roam could be saved twice.
    if (!folders.localAppData.empty()) {
        place.keptResultsPath = Joined(Joined(folders.localAppData, GameFolder), KeptResultsName);
    }
    if (folders.windowsDirectory.empty()) {
        return place;
    }
    if (!folders.localAppData.empty()) {
        const std::string virtualStore = Joined(folders.localAppData, "VirtualStore");
        place.formerPaths.push_back(
            Joined(Joined(virtualStore, WithoutDrive(folders.windowsDirectory)), ScoreFileName));
    }
    place.formerPaths.push_back(Joined(folders.windowsDirectory, ScoreFileName));
    return place;
}

}  // namespace glimmertail
