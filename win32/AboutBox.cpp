#include "win32/AboutBox.h"

namespace glimmertail {

AboutBox::AboutBox()
    : ClassicDialog({.caption = L"About",
                     .clientWidth = 298,
                     .clientHeight = 213,
                     .panel = {8, 8, 281, 161},
                     .okButton = {111, 180},
                     .lines =
                         {
                             {128, 16, L"Glimmertail"},
                             {136, 32, L"Version 1.0"},
                             {104, 48, L"(C) 2026 The Glimmertail team"},
                         },
                     .icon = Icon::Candle}) {}

// Every line is shown exactly as written, trailing blanks included.
HelpBox::HelpBox()
    : ClassicDialog(
          {.caption = L"Help",
           .clientWidth = 326,
           .clientHeight = 380,
           .panel = {8, 8, 305, 321},
           .okButton = {111, 348},
           .lines =
               {
                   {88, 8, L"Menu:"},
                   {88, 32, L"About - about the program and author"},
                   {88, 48, L"Help - help(how to play)"},
                   {72, 72, L"Press '+' to Increase speed"},
                   {72, 88, L"Press '-' to Reduce speed"},
                   {72, 104, L"Press 'Pause' for Pause"},
                   {72, 120, L"Press 'F2' to start new game"},
                   {80, 160, L"How to play"},
                   {8, 176, L"To move Snake use Arrows (left,right,up,down)"},
                   {80, 200, L"Rules"},
                   {8, 216, L"The Gamer must move the Snake and it candles.  "},
                   {8, 232, L"If the Snake had eaten one candle "},
                   {8, 248, L"so she will grow on one BodyCandle."},
                   {8, 264, L"If Snake has touched herself or border the game will finished  "},
               },
           .icon = Icon::None}) {}

}  // namespace glimmertail
