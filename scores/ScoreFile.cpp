/*
 * Maps the high-score table to and from an INI document with sections "1" to "11", each holding a
 * name key and a score key. Reading fetches every key in one call and falls back to "-" and 0.
 * Writing always rewrites each name but rewrites a score only when the file's value reads as a
 * different number. The path and place overloads open an IniFile; writing fills the file's current
 * contents and then calls UpdateFile.
 */
#include "scores/ScoreFile.h"

#include <array>
#include <optional>
#include <vector>

#include "storage/IniFile.h"
#include "storage/IniInteger.h"

namespace glimmertail {
namespace {

constexpr std::string_view NameKey = "name";
// These key spellings are what existing score files hold: with any other spelling, every slot
// would read as "-" and 0.
constexpr std::string_view ScoreKey = "rek";
constexpr std::string_view MissingName = "-";
constexpr std::int32_t MissingScore = 0;

// The sections' names, "1" to "11".
std::array<std::string, TableSlots> SectionNames() {
    std::array<std::string, TableSlots> names;
    for (int slot = 1; slot <= TableSlots; ++slot) {
        // The array is zero-based, so slot n's section name sits at index n - 1.
        names[static_cast<std::size_t>(slot - 1)] = std::to_string(slot);
    }
    return names;
}

}  // namespace

void ReadScoreTable(const IniDocument& contents, HighScoreTable& table) {
    // All 22 values in one pass: a huge file is read through once, not once for each.
    const std::array<std::string, TableSlots> sections = SectionNames();
    std::vector<IniKey> keys;
    // Keys alternate name then score for each section, so slot 3's values are at indices 4 and 5.
    for (const std::string& section : sections) {
        keys.push_back({section, NameKey});
        keys.push_back({section, ScoreKey});
    }
    const std::vector<std::optional<std::string>> values = contents.ReadValues(keys);
    for (int slot = 1; slot <= TableSlots; ++slot) {
        const std::optional<std::string>& name = values[static_cast<std::size_t>(2 * slot - 2)];
        const std::optional<std::string>& score = values[static_cast<std::size_t>(2 * slot - 1)];
        // Only a missing key gives "-"; a name that is present but empty stays empty.
        table.topNames[slot] = name ? *name : std::string(MissingName);
        table.topScores[slot] =
            score ? ParseIniInteger(*score).value_or(MissingScore) : MissingScore;
    }
}

void PutScoreTable(const HighScoreTable& table, IniDocument& contents) {
    const std::array<std::string, TableSlots> sections = SectionNames();
    std::vector<IniKey> scoreKeys;
    for (const std::string& section : sections) {
        scoreKeys.push_back({section, ScoreKey});
    }
    const std::vector<std::optional<std::string>> scoresNow = contents.ReadValues(scoreKeys);
    std::array<std::string, TableSlots> scores;
    std::vector<IniSetting> settings;
    for (int slot = 1; slot <= TableSlots; ++slot) {
        const auto index = static_cast<std::size_t>(slot - 1);
        // The working slot carries the player's name to the next run's prompt.
        const std::string& name = slot == WorkingSlot ? table.playerName : table.topNames[slot];
        settings.push_back({sections[index], NameKey, name});
        // A score that already reads as this one keeps the player's spelling ("0x1F", "+7").
        const std::optional<std::string>& now = scoresNow[index];
        // A file value of "0x1F" against a table score of 31 parses equal, so nothing is written.
        // A value that does not parse counts as 0, so it is left as written when the table's score
        // is 0.
        if (!now || ParseIniInteger(*now).value_or(MissingScore) != table.topScores[slot]) {
            scores[index] = std::to_string(table.topScores[slot]);
            settings.push_back({sections[index], ScoreKey, scores[index]});
        }
    }
    contents.WriteValues(settings);
}

void ReadScoreFile(const std::string& path, HighScoreTable& table) {
    // No former paths and no kept-results path: only the file at path is read.
    ReadScoreFile(ScoreFilePlace{path, {}, {}}, table);
}

std::optional<std::string> WriteScoreFile(const std::string& path, const HighScoreTable& table) {
    return WriteScoreFile(ScoreFilePlace{path, {}, {}}, table);
}

void ReadScoreFile(const ScoreFilePlace& place, HighScoreTable& table) {
    ReadScoreTable(IniFile(place.path, place.formerPaths), table);
}

std::optional<std::string> WriteScoreFile(const ScoreFilePlace& place,
                                          const HighScoreTable& table) {
    // The file is read at the moment of writing, so PutScoreTable merges into its current contents
    // and not into what was read at the start.
    IniFile file(place.path, place.formerPaths);
    PutScoreTable(table, file);
    return file.UpdateFile();
}

}  // namespace glimmertail
