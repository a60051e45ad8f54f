#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "scores/HighScoreTable.h"
#include "scores/ScoreKeeper.h"

namespace glimmertail {

// Where a session's finished games go, and the table its Top 10 shows.
class Results {
  public:
    virtual ~Results() = default;

    virtual const HighScoreTable& Table() const = 0;
    virtual void EnterResult(std::int32_t snakeLength) = 0;
    // Throws IniWriteError when the results cannot be kept.
    virtual void Save() = 0;
};

// A game played: its results go into the Top 10 and the score file.
class KeptResults final : public Results {
  public:
    explicit KeptResults(ScoreKeeper keeper) : keeper_(std::move(keeper)) {}

    const HighScoreTable& Table() const override { return keeper_.Table(); }
    void EnterResult(std::int32_t snakeLength) override { keeper_.EnterResult(snakeLength); }
    void Save() override { keeper_.Save(); }

  private:
    ScoreKeeper keeper_;
};

// A game watched again: it has no score file at all, so nothing it does can reach one, and its
// table stays as a first run's.
class UnkeptResults final : public Results {
  public:
    explicit UnkeptResults(std::string playerName) {
        for (int slot = 1; slot <= TableSlots; ++slot) {
            // Built rather than assigned from a literal: g++ 12 warns falsely (-Wrestrict) at -O3.
            table_.topNames[slot] = std::string(1, '-');
        }
        table_.playerName = std::move(playerName);
    }

    const HighScoreTable& Table() const override { return table_; }
    void EnterResult(std::int32_t) override {}
    void Save() override {}

  private:
    HighScoreTable table_;
};

}  // namespace glimmertail
