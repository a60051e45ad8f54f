#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "scores/HighScoreTable.h"
#include "scores/KeptResults.h"
#include "scores/ScoreKeeper.h"

namespace glimmertail {

// Where a session's finished games go, and the table its Top 10 shows.
class Results {
  public:
    virtual ~Results() = default;

    virtual const HighScoreTable& Table() const = 0;
    virtual void EnterResult(std::int32_t snakeLength) = 0;
    // As ScoreKeeper::Save: throws IniWriteError when the results cannot be saved, and reports
    // what else the player should be told.
    virtual SaveReport Save(std::chrono::milliseconds lockWait) = 0;
    // Keeps what could not be saved for a later start; gives what went wrong when even that
    // failed (see ScoreKeeper::KeepUnsaved).
    virtual std::optional<std::string> KeepUnsaved(std::chrono::milliseconds lockWait) = 0;
    virtual bool HasUnsavedResults() const = 0;
    // Results earlier runs kept, as found at the start, until a save of this run goes through.
    virtual const std::vector<GameResult>& CarriedResults() const = 0;
    // Whether path names a file the results are kept in, however it is spelled.
    virtual bool OwnsFile(const std::string& path) const = 0;
};

// A game played: its results go into the Top 10 and the score file.
class ScoreFileResults final : public Results {
  public:
    explicit ScoreFileResults(ScoreKeeper keeper) : keeper_(std::move(keeper)) {}

    const HighScoreTable& Table() const override { return keeper_.Table(); }
    void EnterResult(std::int32_t snakeLength) override { keeper_.EnterResult(snakeLength); }
    SaveReport Save(std::chrono::milliseconds lockWait) override { return keeper_.Save(lockWait); }
    std::optional<std::string> KeepUnsaved(std::chrono::milliseconds lockWait) override {
        return keeper_.KeepUnsaved(lockWait);
    }
    bool HasUnsavedResults() const override { return keeper_.HasUnsavedResults(); }
    const std::vector<GameResult>& CarriedResults() const override {
        return keeper_.CarriedResults();
    }
    bool OwnsFile(const std::string& path) const override { return keeper_.OwnsFile(path); }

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
    SaveReport Save(std::chrono::milliseconds) override { return {}; }
    std::optional<std::string> KeepUnsaved(std::chrono::milliseconds) override {
        return std::nullopt;
    }
    bool HasUnsavedResults() const override { return false; }
    const std::vector<GameResult>& CarriedResults() const override { return none_; }
    bool OwnsFile(const std::string&) const override { return false; }

  private:
    HighScoreTable table_;
    std::vector<GameResult> none_;
};

}  // namespace glimmertail
