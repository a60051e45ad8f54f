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

// What a message tells the player, so that each desktop shows it with its own icon.
enum class MessageKind {
    Error,  // something went wrong, such as a failed save
    News,   // something went as it should and the player should know, such as kept results saved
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
    // Tells the player something, in a box of the kind's own icon, and returns once it is
    // closed; play goes on.
    virtual void ShowMessage(MessageKind kind, const std::string& message) = 0;
    // Something the player should know went wrong, such as a failed save or one that had to
    // split a file from its other hard links.
    void ShowError(const std::string& message) { ShowMessage(MessageKind::Error, message); }
};

}  // namespace glimmertail
