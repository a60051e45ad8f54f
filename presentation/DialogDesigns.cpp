/*
 * Holds the About and Help boxes' designs as constant data and hands each out by reference, along
 * with the Top 10's length text. Each design's lines span points at a file-scope array, so the
 * span stays valid for the whole run.
 */
#include "presentation/DialogDesigns.h"

#include <array>

namespace glimmertail {
namespace {

// The About panel's three lines, each placed in pixels relative to the panel's top left; the last
// line's text is joined from a literal and a macro at compile time.
constexpr std::array AboutLines{
    PanelLine{{128, 16}, "Glimmertail"},
    PanelLine{{136, 32}, "Version 1.0"},
    PanelLine{{104, 48}, "(C) 2026 " GLIMMERTAIL_PUBLISHER},
};

// Every line is shown exactly as written, trailing blanks included, each drawn whole on the panel
// (AboutHelpTest.showsEveryLineWholeOnThePanel).
constexpr std::array HelpLines{
    PanelLine{{88, 8}, "Menu:"},
    PanelLine{{88, 32}, "About - about the program and author"},
    PanelLine{{88, 48}, "Help - help(how to play)"},
    PanelLine{{72, 72}, "Press '+' to Increase speed"},
    PanelLine{{72, 88}, "Press '-' to Reduce speed"},
    PanelLine{{72, 104}, "Press 'Pause' for Pause"},
    PanelLine{{72, 120}, "Press 'F2' to start new game"},
    PanelLine{{80, 160}, "How to play"},
    PanelLine{{8, 176}, "To move Snake use Arrows (left,right,up,down)"},
    PanelLine{{80, 200}, "Rules"},
    PanelLine{{8, 216}, "The Gamer must move the Snake and it candles.  "},
    PanelLine{{8, 232}, "If the Snake had eaten one candle "},
    PanelLine{{8, 248}, "so she will grow on one BodyCandle."},
    PanelLine{{8, 264}, "If Snake has touched herself or border the game will finished  "},
};

}  // namespace

const ClassicBoxDesign& AboutBoxDesign() {
    // A function-local static constexpr is built once at compile time, so the returned reference
    // outlives the call and every caller shares it; the panel's 8 + 281 = 289 leaves 9 of the 298
    // client pixels on its right.
    static constexpr ClassicBoxDesign design{
        .caption = "About",
        .clientWidth = 298,
        .clientHeight = 213,
        .panel = {8, 8, 281, 161},
        .okButton = {111, 180},
        .lines = AboutLines,
        .candleIcon = true,
    };
    return design;
}

// Plain std::to_string: -5 gives "-5" and 2147483647 all ten digits, with no grouping or padding.
std::string LengthText(std::int32_t length) {
    return std::to_string(length);
}

const ClassicBoxDesign& HelpBoxDesign() {
    // Same pattern as About but taller and without the candle icon; the OK button's top at 348
    // sits below the panel's bottom at 8 + 321 = 329.
    static constexpr ClassicBoxDesign design{
        .caption = "Help",
        .clientWidth = 326,
        .clientHeight = 380,
        .panel = {8, 8, 305, 321},
        .okButton = {111, 348},
        .lines = HelpLines,
        .candleIcon = false,
    };
    return design;
}

}  // namespace glimmertail
