#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmertail {

// The kept results' file name, in a folder of the machine's own.
inline constexpr std::string_view KeptResultsName = "unsaved-results.ini";

// A finished game not yet saved into the score file.
struct GameResult {
    std::string name;
    std::int32_t length = 0;
};

// What a run could not save into the score file as it ended (the session ending, the disk full or
// the file held): its unsaved results and its player's name, kept in a small file of their own
// for the next start to save.
struct KeptResults {
    std::string playerName;
    std::vector<GameResult> results;
};

// Writes them to the file at path, replacing whatever it held, as SaveFile saves. Throws
// IniWriteError when that fails.
void KeepResults(const std::string& path, const KeptResults& kept);
// What the file at path keeps; nothing when there is no such file or it keeps no result.
std::optional<KeptResults> ReadKeptResults(const std::string& path);

}  // namespace glimmertail
