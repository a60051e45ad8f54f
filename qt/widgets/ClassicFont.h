#pragma once

#include <QFont>

namespace glimmertail {

// The small sans-serif face every window of the game uses; the system substitutes its nearest.
inline QFont ClassicFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

}  // namespace glimmertail
