#include "scores/KeptResults.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "storage/IniFile.h"
#include "storage/IniInteger.h"
#include "storage/SaveFile.h"

namespace glimmertail {
namespace {

constexpr std::string_view RunSection = "run";
constexpr std::string_view CountKey = "results";
constexpr std::string_view PlayerKey = "player";
constexpr std::string_view NameKey = "name";
constexpr std::string_view LengthKey = "length";
// Far more than one run plays before its end, and a damaged count must not make the next start
// read for long, nor a file of junk be read at all: the longest names of that many results fit.
constexpr std::int32_t MostResults = 1000;
constexpr std::uint64_t LargestKeptFile = 4 * 1024 * 1024;

}  // namespace

void KeepResults(const std::string& path, const KeptResults& kept) {
    // Written afresh: the file holds what this run kept and nothing older.
    IniDocument contents;
    contents.WriteInteger(RunSection, CountKey, static_cast<std::int32_t>(kept.results.size()));
    contents.WriteString(RunSection, PlayerKey, kept.playerName);
    for (std::size_t i = 0; i < kept.results.size(); ++i) {
        const std::string section = std::to_string(i + 1);
        contents.WriteString(section, NameKey, kept.results[i].name);
        contents.WriteInteger(section, LengthKey, kept.results[i].length);
    }
    SaveFile(path, contents.Text().Bytes());
}

std::optional<KeptResults> ReadKeptResults(const std::string& path) {
    const IniFile file(path, LargestKeptFile);
    const std::int32_t count = std::min(file.ReadInteger(RunSection, CountKey, 0), MostResults);
    if (count <= 0) {
        return std::nullopt;
    }
    KeptResults kept;
    kept.playerName = file.ReadString(RunSection, PlayerKey, "-");
    // Every result in one pass over the file, however many it claims.
    std::vector<std::string> sections;
    for (std::int32_t i = 1; i <= count; ++i) {
        sections.push_back(std::to_string(i));
    }
    std::vector<IniKey> keys;
    for (const std::string& section : sections) {
        keys.push_back({section, NameKey});
        keys.push_back({section, LengthKey});
    }
    const std::vector<std::optional<std::string>> values = file.ReadValues(keys);
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const std::optional<std::string>& length = values[2 * i + 1];
        kept.results.push_back(
            {values[2 * i].value_or("-"), length ? ParseIniInteger(*length).value_or(0) : 0});
    }
    return kept;
}

}  // namespace glimmertail
