#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "scores/HighScoreTable.h"

namespace glimmertail::testing {

using Entry = std::pair<std::string, std::int32_t>;

// A table holding the entries from slot 1 on, the other slots as before any result ("-" and 0).
inline HighScoreTable TableOf(const std::vector<Entry>& entries) {
    HighScoreTable table;
    for (int slot = 1; slot <= TableSlots; ++slot) {
        // Built rather than assigned from a literal: g++ 12 warns falsely (-Wrestrict) at -O3.
        table.topNames[slot] = std::string(1, '-');
    }
    for (int slot = 1; slot <= static_cast<int>(entries.size()); ++slot) {
        table.topNames[slot] = entries[static_cast<std::size_t>(slot - 1)].first;
        table.topScores[slot] = entries[static_cast<std::size_t>(slot - 1)].second;
    }
    return table;
}

}  // namespace glimmertail::testing
