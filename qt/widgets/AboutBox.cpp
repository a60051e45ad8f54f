#include "qt/widgets/AboutBox.h"

#include "qt/widgets/PictureDensity.h"

namespace glimmertail {

AboutBox::AboutBox(QWidget* parent)
    : ClassicDialog({.caption = QStringLiteral("About"),
                     .clientSize = {298, 213},
                     .panel = {8, 8, 281, 161},
                     .okButton = {111, 180},
                     .lines =
                         {
                             {{128, 16}, QStringLiteral("Glimmertail")},
                             {{136, 32}, QStringLiteral("Version 1.0")},
                             {{104, 48}, QStringLiteral("(C) 2026 The Glimmertail team")},
                         }},
                    parent) {
    setWindowIcon(IconAtEveryDensity(QStringLiteral(":/assets/Candle.ico")));
}

}  // namespace glimmertail
