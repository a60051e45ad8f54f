#include "HelpBox.h"

namespace glimmertail {

// The texts, trailing blanks included, are the box's as players have always read them.
HelpBox::HelpBox(QWidget* parent)
    : ClassicDialog({.caption = QStringLiteral("Help"),
                     .clientSize = {326, 380},
                     .panel = {8, 8, 305, 321},
                     .okButton = {111, 348}},
                    parent),
      ProductName(AddPanelLabel({88, 8}, QStringLiteral("Menu:"))),
      Version(AddPanelLabel({88, 32}, QStringLiteral("About - about the program and author"))),
      Label1(AddPanelLabel({88, 48}, QStringLiteral("Help - help(how to play)"))),
      Label2(AddPanelLabel({72, 72}, QStringLiteral("Press '+' to Increase speed"))),
      Label5(AddPanelLabel({72, 88}, QStringLiteral("Press '-' to Reduce speed"))),
      Label3(AddPanelLabel({72, 104}, QStringLiteral("Press 'Pause' for Pause"))),
      Label4(AddPanelLabel({72, 120}, QStringLiteral("Press 'F2' to start new game"))),
      Copyright(AddPanelLabel({80, 160}, QStringLiteral("How to play"))),
      Label8(
          AddPanelLabel({8, 176}, QStringLiteral("To move Snake use Arrows (left,right,up,down)"))),
      Label7(AddPanelLabel({80, 200}, QStringLiteral("Rules"))),
      Label6(AddPanelLabel({8, 216},
                           QStringLiteral("The Gamer must move the Snake and it candles.  "))),
      Label11(AddPanelLabel({8, 232}, QStringLiteral("If the Snake had eaten one candle "))),
      Label12(AddPanelLabel({8, 248}, QStringLiteral("so she will grow on one BodyCandle."))),
      Label10(AddPanelLabel(
          {8, 264},
          QStringLiteral("If Snake has touched herself or border the game will finished  "))) {}

}  // namespace glimmertail
