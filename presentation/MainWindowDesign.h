#pragma once

#include <string_view>

#include "presentation/DialogDesigns.h"

namespace glimmertail {

// The game's main window as designed, the same on every desktop.

// The title until the first tick gives the length and the speed.
inline constexpr std::string_view StartTitle = "tapervine";

// The restored window's place and size in pixels at 96 dots per inch; the game opens maximized.
inline constexpr DesignRect RestoredWindow{256, 103, 550, 600};

// The menu bar, from the left: Pause, a Menu of About, Help and the Top 10, and New Game. The
// Top 10's label ends in a blank, as it always has.
inline constexpr std::string_view PauseLabel = "Pause";
inline constexpr std::string_view MenuLabel = "Menu";
inline constexpr std::string_view AboutLabel = "About";
inline constexpr std::string_view HelpLabel = "Help";
inline constexpr std::string_view Top10Label = "Top 10 ";
inline constexpr std::string_view NewGameLabel = "New Game -F2-";

// The Pause item while the game stands paused (PlaySession::Paused): checked. Windows draws no
// check mark on a menu bar's own items, so the mark is in the label, on both desktops alike.
constexpr std::string_view PauseItemLabel(bool paused) {
    return paused ? "\xE2\x9C\x93 Pause" : PauseLabel;
}

}  // namespace glimmertail
