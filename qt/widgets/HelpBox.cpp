#include "qt/widgets/HelpBox.h"

namespace glimmertail {

// Every line is shown exactly as written, trailing blanks included, each drawn whole on the panel
// (AboutHelpTest.showsEveryLineWholeOnThePanel).
HelpBox::HelpBox(QWidget* parent)
    : ClassicDialog(
          {.caption = QStringLiteral("Help"),
           .clientSize = {326, 380},
           .panel = {8, 8, 305, 321},
           .okButton = {111, 348},
           .lines =
               {
                   {{88, 8}, QStringLiteral("Menu:")},
                   {{88, 32}, QStringLiteral("About - about the program and author")},
                   {{88, 48}, QStringLiteral("Help - help(how to play)")},
                   {{72, 72}, QStringLiteral("Press '+' to Increase speed")},
                   {{72, 88}, QStringLiteral("Press '-' to Reduce speed")},
                   {{72, 104}, QStringLiteral("Press 'Pause' for Pause")},
                   {{72, 120}, QStringLiteral("Press 'F2' to start new game")},
                   {{80, 160}, QStringLiteral("How to play")},
                   {{8, 176}, QStringLiteral("To move Snake use Arrows (left,right,up,down)")},
                   {{80, 200}, QStringLiteral("Rules")},
                   {{8, 216}, QStringLiteral("The Gamer must move the Snake and it candles.  ")},
                   {{8, 232}, QStringLiteral("If the Snake had eaten one candle ")},
                   {{8, 248}, QStringLiteral("so she will grow on one BodyCandle.")},
                   {{8, 264},
                    QStringLiteral(
                        "If Snake has touched herself or border the game will finished  ")},
               }},
          parent) {}

}  // namespace glimmertail
