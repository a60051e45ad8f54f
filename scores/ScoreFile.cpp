#include "scores/ScoreFile.h"

#include "storage/IniFile.h"

namespace glimmertail {
namespace {

constexpr std::string_view NameKey = "name";
constexpr std::string_view ScoreKey = "rek";
constexpr std::string_view MissingName = "-";
constexpr std::int32_t MissingScore = 0;

}  // namespace

void ReadScoreTable(const IniDocument& contents, HighScoreTable& table) {
    for (int slot = 1; slot <= TableSlots; ++slot) {
        const std::string section = std::to_string(slot);
        table.topNames[slot] = contents.ReadString(section, NameKey, MissingName);
        table.topScores[slot] = contents.ReadInteger(section, ScoreKey, MissingScore);
    }
}

void PutScoreTable(const HighScoreTable& table, IniDocument& contents) {
    for (int slot = 1; slot <= TableSlots; ++slot) {
        const std::string section = std::to_string(slot);
        // The working slot carries the player's name to the next run's prompt.
        const std::string& name = slot == WorkingSlot ? table.playerName : table.topNames[slot];
        contents.WriteString(section, NameKey, name);
        contents.WriteInteger(section, ScoreKey, table.topScores[slot]);
    }
}

void ReadScoreFile(const std::string& path, HighScoreTable& table) {
    ReadScoreFile(ScoreFilePlace{path, {}}, table);
}

void WriteScoreFile(const std::string& path, const HighScoreTable& table) {
    WriteScoreFile(ScoreFilePlace{path, {}}, table);
}

void ReadScoreFile(const ScoreFilePlace& place, HighScoreTable& table) {
    ReadScoreTable(IniFile(place.path, place.formerPaths), table);
}

void WriteScoreFile(const ScoreFilePlace& place, const HighScoreTable& table) {
    IniFile file(place.path, place.formerPaths);
    PutScoreTable(table, file);
    file.UpdateFile();
}

}  // namespace glimmertail
