#include "ScoreFile.h"

#include "platform/IniFile.h"
#include "platform/UserConfigFolder.h"

namespace glimmertail {
namespace {

constexpr std::string_view NameKey = "name";
constexpr std::string_view ScoreKey = "rek";
constexpr std::string_view MissingName = "-";
constexpr std::int32_t MissingScore = 0;

}  // namespace

std::string DefaultScoreFilePath() {
    return UserConfigFolder() + "/glimmertail/" + std::string(ScoreFileName);
}

void ReadScoreFile(const std::string& path, HighScoreTable& table) {
    const IniFile file(path);
    for (int slot = 1; slot <= TableSlots; ++slot) {
        const std::string section = std::to_string(slot);
        table.TopNames[slot] = file.ReadString(section, NameKey, MissingName);
        table.TopScores[slot] = file.ReadInteger(section, ScoreKey, MissingScore);
    }
}

void WriteScoreFile(const std::string& path, HighScoreTable& table) {
    table.TopNames[WorkingSlot] = table.PlayerName;
    IniFile file(path);
    for (int slot = 1; slot <= TableSlots; ++slot) {
        const std::string section = std::to_string(slot);
        file.WriteString(section, NameKey, table.TopNames[slot]);
        file.WriteInteger(section, ScoreKey, table.TopScores[slot]);
    }
    file.UpdateFile();
}

}  // namespace glimmertail
