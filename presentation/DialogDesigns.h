#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "presentation/RgbColour.h"

namespace glimmertail {

// The game's dialogs as designed: what each says and where each part goes, in pixels at 96 dots
// per inch. Both desktops build their dialogs from these, so a text or a place changes once.

struct DesignPoint {
    int x = 0;
    int y = 0;
};

struct DesignRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Every button of the dialogs, and the text of the button that closes About, Help and the Top 10.
inline constexpr int ButtonWidth = 75;
inline constexpr int ButtonHeight = 25;
inline constexpr std::string_view OkButtonText = "OK";

// The caption of the boxes that tell of a fault, or answer the command line: the game's name.
inline constexpr std::string_view MessageBoxCaption = "Glimmertail";

// One line of text on a classic box's panel, shown exactly as written (UTF-8), trailing blanks
// and all, at its place on the panel.
struct PanelLine {
    DesignPoint at;
    std::string_view text;
};

// The colours About and Help share: maroon, with white text.
inline constexpr RgbColour ClassicBoxColour{0x80, 0x00, 0x00};
inline constexpr RgbColour ClassicTextColour{0xFF, 0xFF, 0xFF};

// The look About and Help share: maroon, an etched panel with the candle photograph at its top
// left, white one-line texts on the panel, and an OK button that closes the box.
struct ClassicBoxDesign {
    std::string_view caption;
    int clientWidth = 0;
    int clientHeight = 0;
    DesignRect panel;
    DesignPoint okButton;  // on the box, not the panel
    std::span<const PanelLine> lines;
    bool candleIcon = false;  // the box's own icon is the candle
};

// The candle photograph, on the panel.
inline constexpr DesignRect SidePicture{8, 8, 31, 81};
// The lines were laid out for a narrow bitmap face; the face a desktop puts in its place can make
// a long line wider than the panel. Such a line is condensed until it fits, down to this stretch
// in percent: any narrower is harder to read than a cut-off line.
inline constexpr int NarrowestStretch = 50;

const ClassicBoxDesign& AboutBoxDesign();
const ClassicBoxDesign& HelpBoxDesign();

// The Top 10: a list of rank, name and length filling the top of the box, over an OK button.
struct Top10BoxDesign {
    std::string_view caption;
    int clientWidth = 0;
    int clientHeight = 0;
    DesignRect list;
    std::string_view rankHeading;
    std::string_view nameHeading;
    std::string_view lengthHeading;
    int rankColumnWidth = 0;
    // A list column's usual width when none is asked for; the name column takes what is left.
    int lengthColumnWidth = 0;
    DesignPoint okButton;
};

// A length as the Top 10 shows it: the whole number in decimal, sign and all. It is never cut
// short: the Length column keeps its designed width, and widens, at the name column's expense,
// when one of the ten lengths (a hand-edited one, say) needs more.
std::string LengthText(std::int32_t length);

// Said in place of the Top 10 during a replay, whose games are watched and never entered: an
// empty table would look as if the scores were gone.
inline constexpr std::string_view ReplayTop10Note =
    "A replay keeps no Top 10: its games are watched, not entered.\nThe Top 10 is there again in "
    "the next game you play.";

inline constexpr Top10BoxDesign Top10Design{
    .caption = "Top 10",
    .clientWidth = 154,
    .clientHeight = 210,
    .list = {0, 0, 153, 177},
    .rankHeading = "#",
    .nameHeading = "Name",
    .lengthHeading = "Length",
    .rankColumnWidth = 20,
    .lengthColumnWidth = 50,
    .okButton = {40, 184},
};

}  // namespace glimmertail
