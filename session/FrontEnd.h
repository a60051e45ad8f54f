#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/Grid.h"

namespace glimmertail {

// The cells whose picture changed since the front-end last drew the field: everything, or a list.
struct FieldChange {
    bool whole = false;
    std::vector<Square> cells;

    bool Empty() const { return !whole && cells.empty(); }
};

// What a play session asks of the desktop it runs on. Calls come on the session's own thread,
// from inside its commands and ticks.
class FrontEnd {
  public:
    virtual ~FrontEnd() = default;

    // Deliver Tick() every `milliseconds` from now on, the first one a whole interval from now,
    // until told otherwise; a later call restarts the countdown.
    virtual void RunClock(std::uint32_t milliseconds) = 0;
    // Deliver no more ticks.
    virtual void StopClock() = 0;

    // Draw these cells of the board again (PlaySession::Board).
    virtual void RepaintCells(const FieldChange& change) = 0;
    virtual void SetTitle(const std::string& title) = 0;
    // A game has ended and its result is in the table: show the Top 10, and return once the player
    // has closed it. When the Top 10 is already up, bring it up to date instead.
    virtual void ShowTop10AtGameOver() = 0;
    // Something the player should know went wrong, such as a failed save or one that had to
    // split a file from its other hard links; play goes on.
    virtual void ShowError(const std::string& message) = 0;
};

}  // namespace glimmertail
