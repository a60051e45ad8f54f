#include "scores/KeptResults.h"

#include <algorithm>
#include <string_view>

#include "storage/IniFile.h"
#include "storage/SaveFile.h"

namespace glimmertail {
namespace {

constexpr std::string_view RunSection = "run";
constexpr std::string_view CountKey = "results";
constexpr std::string_view PlayerKey = "player";
constexpr std::string_view NameKey = "name";
constexpr std::string_view LengthKey = "length";
// More than one run could play before its end, and a damaged count must not make the next start
// read for ever.
constexpr std::int32_t MostResults = 100000;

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
    const IniFile file(path);
    const std::int32_t count = std::min(file.ReadInteger(RunSection, CountKey, 0), MostResults);
    if (count <= 0) {
        return std::nullopt;
    }
    KeptResults kept;
    kept.playerName = file.ReadString(RunSection, PlayerKey, "-");
    for (std::int32_t i = 1; i <= count; ++i) {
        const std::string section = std::to_string(i);
        kept.results.push_back(
            {file.ReadString(section, NameKey, "-"), file.ReadInteger(section, LengthKey, 0)});
    }
    return kept;
}

}  // namespace glimmertail
